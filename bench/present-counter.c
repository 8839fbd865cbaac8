/* Counts the frames a window shows: an LD_PRELOAD wrapper of SDL_RenderPresent that prints
   the count and the seconds from the first to the last on stderr as the process ends. Used
   by bench/window-figures for builds that do not count their frames themselves. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>

static unsigned long presents;
static double first, last;

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    last = Now();
    if (presents++ == 0) first = last;
    real(renderer);
}

__attribute__((destructor)) static void Report(void) {
    fprintf(stderr, "presents: %lu in %.3f s\n", presents, last - first);
}
