/* Preloaded into the real program by bench/stage_pace.sh: every SDL_GL_SwapWindow
 * (one presented frame) appends its wall-clock time in nanoseconds, one a line, to the
 * file named by ZQ_FRAME_LOG. The real call runs first, so the time is when the frame
 * was handed over. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef void (*SwapFn)(SDL_Window*);

void SDL_GL_SwapWindow(SDL_Window* window) {
    static SwapFn real = NULL;
    static int fd = -2;
    if (!real) real = (SwapFn)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (real) real(window);
    if (fd == -2) {
        const char* path = getenv("ZQ_FRAME_LOG");
        fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND, 0644) : -1;
    }
    if (fd < 0) return;
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    char line[32];
    const int n = snprintf(line, sizeof line, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    if (n > 0) (void)!write(fd, line, (size_t)n);
}
