// The system's headers for the win32 backend, and UTF-16 at the boundary:
// the platform's native paths and texts are UTF-8 (CP932 above it), the
// system's wide calls want UTF-16.
#pragma once
#include <windows.h>
#include <mmsystem.h>
#include <cstddef>
// The platform's own calls carry the system's names; the headers' macros
// that would rename them to their -A or -W forms go.
#undef CreateFont
#undef CreateWindow
#undef DeleteFile
#undef DispatchMessage
#undef DrawText
#undef FindFirstFile
#undef FindNextFile
#undef GetClassName
#undef GetMessage
#undef GetObject
#undef GetTextMetrics
#undef LoadBitmap
#undef LoadImage
#undef MessageBox
#undef PeekMessage
#undef PostMessage
#undef RegisterClass
#undef SendMessage
#undef TextOut
#undef DefWindowProc
#undef EnumFonts
#undef FindResource
#undef LoadResource
#undef GetTextExtentPoint32
#undef OutputDebugString
#undef GetModuleFileName
#undef GetWindowsDirectory
#undef GetVersionEx
#undef ExtTextOut
#undef GetCharWidth
#undef FindWindow
#undef SetWindowText
#undef mciSendString
#undef mciGetErrorString
#undef GetUserName
#undef CreateMutex
#undef GetDiskFreeSpaceEx
#undef GlobalMemoryStatus

namespace plat::win32 {

// Terminated UTF-8 to UTF-16; false (out empty) when it does not fit.
bool Widen(const char* utf8, wchar_t* out, std::size_t outCount);
// CP932 straight to UTF-16, as the system's code page 932 reads it.
bool WidenCp932(const char* cp932, wchar_t* out, std::size_t outCount);
// Terminated UTF-16 to UTF-8; false (out empty) when it does not fit.
bool Narrow(const wchar_t* wide, char* out, std::size_t outSize);

// The longest path the wide calls take.
constexpr std::size_t kPathChars = 32768;

}  // namespace plat::win32
