// hello: the smallest program on the framework. It shows a picture and a
// line of Japanese text.
#include "app/program_main.h"
#include "draw/draw.h"
#include "draw/text.h"
#include "system/pacing.h"
#include "system/scene.h"
#include "system/shell.h"

namespace {

int g_picture;

}  // namespace

// Called once by WinMain: open the screen, load what the frames draw.
void GameInit() {
    elDraw::Screen(800, 600, 1);
    g_picture = elDraw::LoadObject("hello.bmp", 2);
    elSystem::SetFrameRate(60);
    elSystem::Scene = 1;
}

// Called once a frame: draw into the back buffer and present it.
void GameFrame() {
    elDraw::Clear();
    elDraw::Draw(336, 236, g_picture, 0, 0, 128, 128);
    elDraw::FormatText(330, 390, "こんにちは、世界！");
    elDraw::Flip();
}

int main(int argc, char** argv) {
    runner::Program program{"hello",
                            "usage: hello [--headless] [--frames N] [--keys FILE] [--screenshot FILE]\n"
                            "Esc ends.\n"};
    return runner::RunProgram(argc, argv, program);
}
