// hello: the smallest program on the framework. It shows a picture and a
// line of Japanese text, and Space plays a sound.
#include "runner/program_main.h"
#include "draw/draw.h"
#include "draw/text.h"
#include "sound/sound.h"
#include "system/input.h"
#include "system/key_codes.h"
#include "system/pacing.h"
#include "system/scene.h"
#include "system/shell.h"

namespace {

int g_picture;
int g_sound;
int g_space;   // Space's polled state

}  // namespace

// Called once by WinMain: open the screen (which starts the sound device
// too), load what the frames draw and play.
void GameInit() {
    elDraw::Screen(800, 600, 1);
    g_picture = elDraw::LoadObject("hello.bmp", 2);
    g_sound = elSound::LoadObject("hello.wav", 1);
    elSystem::SetFrameRate(60);
    elSystem::Scene = 1;
}

// Called once a frame: read the keys, draw into the back buffer, present.
void GameFrame() {
    elSystem::PollKey(elSystem::VK_SPACE, &g_space);
    if (g_space == elSystem::KeyWentDown) elSound::Play(g_sound, -1);
    elDraw::Clear();
    elDraw::Draw(336, 236, g_picture, 0, 0, 128, 128);
    elDraw::FormatText(330, 390, "こんにちは、世界！ Space: 音");
    elDraw::Flip();
}

int main(int argc, char** argv) {
    runner::Program program{"hello",
                            "usage: hello [--headless] [--frames N] [--keys FILE] [--screenshot FILE]\n"
                            "Space plays a sound, Esc ends.\n"};
    return runner::RunProgram(argc, argv, program);
}
