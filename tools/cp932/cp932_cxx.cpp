// A compiler launcher that gives clang what GCC's -fexec-charset=CP932 does.
//
// clang knows no execution character set but UTF-8. Given a compile command
// that asks for CP932, this runs clang's preprocessor with -frewrite-includes
// (headers inlined, macros left alone, so diagnostics stay as they are),
// writes every non-ASCII character of an ordinary string or character literal
// as the octal escapes of its CP932 bytes (iconv, as GCC converts), and
// compiles that. u8, u, U and L literals and comments are left alone, as GCC
// leaves them. Any other command runs unchanged.
//
// Usage (CMake's CXX_COMPILER_LAUNCHER): cp932_cxx COMPILER ARGS...
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kCharsetFlag = "-fexec-charset=CP932";

int Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) return 127;
    if (pid == 0) {
        ::execvp(argv[0], argv.data());
        std::fprintf(stderr, "cp932_cxx: cannot run %s: %s\n", argv[0], std::strerror(errno));
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

bool ReadFile(const std::string& path, std::string* out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out->append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

bool IsIdent(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The UTF-8 run as CP932 octal escapes; three digits each, so a digit that
// follows in the literal is never taken into the escape.
bool Escape(iconv_t cd, const std::string& utf8, std::string* out) {
    std::string cp(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size(), outLeft = cp.size();
    char* o = cp.data();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1)) return false;
    for (char* p = cp.data(); p < o; ++p) {
        char esc[8];
        std::snprintf(esc, sizeof esc, "\\%03o", static_cast<unsigned char>(*p));
        *out += esc;
    }
    return true;
}

// Line of `at` in the rewritten file, for a message.
int LineOf(const std::string& s, std::size_t at) {
    int line = 1;
    for (std::size_t i = 0; i < at && i < s.size(); ++i) line += s[i] == '\n';
    return line;
}

bool Convert(const std::string& src, const std::string& name, std::string* out) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "cp932_cxx: iconv has no CP932\n");
        return false;
    }
    bool ok = true;
    const std::size_t n = src.size();
    std::size_t i = 0;
    bool lineStart = true;
    while (i < n && ok) {
        char c = src[i];
        // Line markers name files; they are not literals of the program.
        if (lineStart) {
            std::size_t j = i;
            while (j < n && (src[j] == ' ' || src[j] == '\t')) ++j;
            if (j < n && src[j] == '#') {
                std::size_t k = j + 1;
                while (k < n && (src[k] == ' ' || src[k] == '\t')) ++k;
                if ((k < n && src[k] >= '0' && src[k] <= '9') || src.compare(k, 4, "line") == 0) {
                    std::size_t e = src.find('\n', i);
                    e = e == std::string::npos ? n : e + 1;
                    out->append(src, i, e - i);
                    i = e;
                    continue;
                }
            }
        }
        lineStart = false;
        if (c == '\n') {
            lineStart = true;
            *out += c;
            ++i;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            std::size_t e = src.find('\n', i);
            e = e == std::string::npos ? n : e;
            out->append(src, i, e - i);
            i = e;
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            std::size_t e = src.find("*/", i + 2);
            e = e == std::string::npos ? n : e + 2;
            out->append(src, i, e - i);
            i = e;
        } else if (c == '"' || c == '\'') {
            // The identifier or number right before the quote decides what it is.
            std::size_t b = i;
            while (b > 0 && (IsIdent(src[b - 1]) || src[b - 1] == '.')) --b;
            std::string before = src.substr(b, i - b);
            bool number = !before.empty() && before[0] >= '0' && before[0] <= '9';
            if (c == '\'' && number) {   // a digit separator
                *out += c;
                ++i;
                continue;
            }
            bool raw = c == '"' && !before.empty() && before.back() == 'R' &&
                       (before == "R" || before == "u8R" || before == "uR" || before == "UR" || before == "LR");
            bool wide = before == "u8" || before == "u" || before == "U" || before == "L" ||
                        (raw && before != "R");
            if (raw) {
                std::size_t open = src.find('(', i + 1);
                if (open == std::string::npos) {
                    out->append(src, i, n - i);
                    break;
                }
                std::string close = ")" + src.substr(i + 1, open - i - 1) + "\"";
                std::size_t e = src.find(close, open);
                e = e == std::string::npos ? n : e + close.size();
                for (std::size_t k = i; k < e && !wide; ++k) {
                    if (static_cast<unsigned char>(src[k]) >= 0x80) {
                        std::fprintf(stderr, "%s:%d: cp932_cxx: a raw string cannot hold CP932 escapes; "
                                             "write it as an ordinary literal\n", name.c_str(), LineOf(src, i));
                        ok = false;
                        break;
                    }
                }
                out->append(src, i, e - i);
                i = e;
                continue;
            }
            *out += c;
            ++i;
            while (i < n && src[i] != c && src[i] != '\n') {
                if (src[i] == '\\' && i + 1 < n) {
                    out->append(src, i, 2);
                    i += 2;
                } else if (static_cast<unsigned char>(src[i]) >= 0x80 && !wide) {
                    std::size_t e = i;
                    while (e < n && static_cast<unsigned char>(src[e]) >= 0x80) ++e;
                    if (!Escape(cd, src.substr(i, e - i), out)) {
                        std::fprintf(stderr, "%s:%d: cp932_cxx: text that CP932 cannot hold\n", name.c_str(),
                                     LineOf(src, i));
                        ok = false;
                    }
                    i = e;
                } else {
                    *out += src[i++];
                }
            }
            if (i < n && src[i] == c) *out += src[i++];
        } else {
            *out += c;
            ++i;
        }
    }
    iconv_close(cd);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fprintf(stderr, "usage: cp932_cxx COMPILER ARGS...\n");
        return 2;
    }
    bool cp932 = false;
    std::string source, object;
    std::vector<std::string> common;   // every argument but the charset flags, -c SRC and -o OBJ
    std::vector<std::string> deps;     // -MD -MT X -MF Y: written by the preprocessor run only
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == kCharsetFlag) {
            cp932 = true;
        } else if (a == "-finput-charset=UTF-8") {
        } else if (a == "-c" && i + 1 < args.size()) {
            source = args[++i];
        } else if (a == "-o" && i + 1 < args.size()) {
            object = args[++i];
        } else if (a == "-MD" || a == "-MMD") {
            deps.push_back(a);
        } else if ((a == "-MT" || a == "-MF" || a == "-MQ") && i + 1 < args.size()) {
            deps.push_back(a);
            deps.push_back(args[++i]);
        } else {
            common.push_back(a);
        }
    }
    if (!cp932 || source.empty() || object.empty()) {
        std::vector<std::string> plain;
        for (const std::string& a : args)
            if (a != kCharsetFlag) plain.push_back(a);
        return Run(plain);
    }

    const std::string rewritten = object + ".rewritten.ii", converted = object + ".cp932.ii";
    std::vector<std::string> pre = common;
    pre.insert(pre.end(), deps.begin(), deps.end());
    pre.insert(pre.end(), {"-E", "-frewrite-includes", "-o", rewritten, source});
    if (int rc = Run(pre)) return rc;
    std::string text, out;
    if (!ReadFile(rewritten, &text)) {
        std::fprintf(stderr, "cp932_cxx: cannot read %s\n", rewritten.c_str());
        return 1;
    }
    if (!Convert(text, source, &out)) return 1;
    if (!WriteFile(converted, out)) {
        std::fprintf(stderr, "cp932_cxx: cannot write %s\n", converted.c_str());
        return 1;
    }
    std::vector<std::string> compile = common;
    // The rewritten file is still C++ to be preprocessed (macros are intact).
    compile.insert(compile.end(), {"-x", "c++", "-c", converted, "-o", object});
    int rc = Run(compile);
    std::remove(rewritten.c_str());
    std::remove(converted.c_str());
    return rc;
}
