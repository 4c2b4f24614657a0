/* Preloaded into the program by snapshot.sh: a wall clock that stands still and random bytes
 * that are the same in every run, so that two runs of one build write the same bytes.
 *
 *   QMCMP_TIME   the wall clock, seconds since 1970 (default 1741946400, 2025-03-14 10:00 UTC)
 *
 * Only the wall clock (time, gettimeofday, clock_gettime of the realtime clocks) and the
 * system's random bytes (getrandom, getentropy, reads of /dev/urandom and /dev/random) are
 * replaced; every other clock and call goes to the C library as before. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

static time_t fixed_seconds(void) {
  const char* text = getenv("QMCMP_TIME");
  if (text && *text) return (time_t)strtoll(text, NULL, 10);
  return (time_t)1741946400;
}

time_t time(time_t* out) {
  const time_t now = fixed_seconds();
  if (out) *out = now;
  return now;
}

int gettimeofday(struct timeval* restrict tv, void* restrict tz) {
  (void)tz;
  if (tv) {
    tv->tv_sec = fixed_seconds();
    tv->tv_usec = 0;
  }
  return 0;
}

static int is_wall_clock(clockid_t id) {
  return id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE
#ifdef CLOCK_TAI
         || id == CLOCK_TAI
#endif
      ;
}

int clock_gettime(clockid_t id, struct timespec* ts) {
  if (is_wall_clock(id)) {
    if (ts) {
      ts->tv_sec = fixed_seconds();
      ts->tv_nsec = 0;
    }
    return 0;
  }
  static int (*real)(clockid_t, struct timespec*);
  if (!real) real = (int (*)(clockid_t, struct timespec*))dlsym(RTLD_NEXT, "clock_gettime");
  return real(id, ts);
}

/* One stream of bytes per process (xorshift64*, fixed seed), drawn in call order. */
static uint64_t stream_state = 0x9E3779B97F4A7C15ull;

static void fill(void* buffer, size_t size) {
  unsigned char* out = buffer;
  for (size_t i = 0; i < size; ++i) {
    stream_state ^= stream_state >> 12;
    stream_state ^= stream_state << 25;
    stream_state ^= stream_state >> 27;
    out[i] = (unsigned char)((stream_state * 0x2545F4914F6CDD1Dull) >> 56);
  }
}

ssize_t getrandom(void* buffer, size_t size, unsigned int flags) {
  (void)flags;
  fill(buffer, size);
  return (ssize_t)size;
}

int getentropy(void* buffer, size_t size) {
  if (size > 256) {
    errno = EIO;
    return -1;
  }
  fill(buffer, size);
  return 0;
}

/* /dev/urandom and /dev/random open as a memory file of bytes from the same stream. */
static int is_random_device(const char* path) {
  return path && (strcmp(path, "/dev/urandom") == 0 || strcmp(path, "/dev/random") == 0);
}

static int random_file(void) {
  const int fd = memfd_create("qmcmp-random", MFD_CLOEXEC);
  if (fd < 0) return -1;
  unsigned char bytes[65536];
  fill(bytes, sizeof bytes);
  if (write(fd, bytes, sizeof bytes) != (ssize_t)sizeof bytes || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    errno = EIO;
    return -1;
  }
  return fd;
}

#define REAL_OPEN(name, ...)                                         \
  static int (*real)(__VA_ARGS__);                                   \
  if (!real) real = (int (*)(__VA_ARGS__))dlsym(RTLD_NEXT, name)

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = (mode_t)va_arg(args, int);
    va_end(args);
  }
  if (is_random_device(path)) return random_file();
  REAL_OPEN("open", const char*, int, ...);
  return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = (mode_t)va_arg(args, int);
    va_end(args);
  }
  if (is_random_device(path)) return random_file();
  REAL_OPEN("open64", const char*, int, ...);
  return real(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = (mode_t)va_arg(args, int);
    va_end(args);
  }
  if (is_random_device(path)) return random_file();
  REAL_OPEN("openat", int, const char*, int, ...);
  return real(dir, path, flags, mode);
}
