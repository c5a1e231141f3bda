// The smallest SDL2 program that shows an 800 x 600 picture as the game does:
// one streaming texture on the software renderer, updated and presented once
// a period of 13 ms (the game's frame rate of 75), events drained each frame,
// and the same pacing as the framework's wait: sleep to 3 ms before the
// period ends, then poll the clock. The baseline of bench/xvfb_cpu.sh, which
// compares the game's processor time in the real window with this program's.
// usage: minimal_present PICTURE.bmp FRAMES
#include <SDL.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: minimal_present PICTURE.bmp FRAMES\n");
        return 2;
    }
    const int frames = std::atoi(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    SDL_Surface* loaded = SDL_LoadBMP(argv[1]);
    SDL_Surface* picture = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 800, 600) : nullptr;
    if (!picture || !texture) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
    Uint64 start = SDL_GetTicks64();
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        const Uint64 elapsed = SDL_GetTicks64() - start;
        if (elapsed + 3 < 13) SDL_Delay(static_cast<Uint32>(13 - elapsed - 3));
        Uint64 now = SDL_GetTicks64();
        while (now - start < 13) now = SDL_GetTicks64();
        start = now;
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(loaded);
    SDL_Quit();
    return 0;
}
