// A preload library that marks the first paint of a program's window on X11 and ends
// the program there. It watches the xcb requests that put pixels on a drawable
// (copy area, put image, shared-memory put image) and the requests that map a window;
// the first drawing request whose target is a mapped window is the first flush of a
// painted window. At that point the probe waits until the X server has handled the
// request (one round trip), writes the CLOCK_MONOTONIC time in nanoseconds to the file
// named by PAINTPROBE_OUT and ends the process with status 0. Its peak resident
// memory is then what the parent reads from wait4().
//
// It knows nothing of Qt, so it measures Qt 5 and Qt 6 programs alike. Without
// PAINTPROBE_OUT it only passes the calls on. PAINTPROBE_TRACE=1 logs every watched
// request on standard error; PAINTPROBE_SMAPS=<file> saves /proc/self/smaps at the
// first paint, to see where the resident memory lies.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" {
// The few xcb types the watched calls use, as libxcb declares them.
struct xcb_connection_t;
struct xcb_void_cookie_t {
    unsigned int sequence;
};
struct xcb_get_input_focus_cookie_t {
    unsigned int sequence;
};
struct xcb_generic_error_t;
}

namespace {

constexpr int kMaxWindows = 64;
std::atomic<std::uint32_t> g_mapped[kMaxWindows];
std::atomic<int> g_mappedCount{0};
std::atomic<bool> g_done{false};

bool tracing() {
    static const bool on = [] {
        const char* t = std::getenv("PAINTPROBE_TRACE");
        return t && *t == '1';
    }();
    return on;
}

// The real function behind ours. A platform plugin loads libxcb-shm privately, where
// RTLD_NEXT does not look: then the already loaded library is asked by name.
template <class F> F next(const char* name, const char* library = "libxcb.so.1") {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) {
        if (void* lib = dlopen(library, RTLD_NOW | RTLD_NOLOAD)) f = dlsym(lib, name);
    }
    if (!f) {
        std::fprintf(stderr, "paintprobe: %s not found\n", name);
        _exit(4);
    }
    return reinterpret_cast<F>(f);
}

void noteMapped(std::uint32_t window) {
    const int i = g_mappedCount.fetch_add(1);
    if (i < kMaxWindows) g_mapped[i].store(window);
    if (tracing()) std::fprintf(stderr, "paintprobe: map 0x%x\n", window);
}

bool isMapped(std::uint32_t drawable) {
    const int n = std::min(g_mappedCount.load(), kMaxWindows);
    for (int i = 0; i < n; ++i)
        if (g_mapped[i].load() == drawable) return true;
    return false;
}

// The server has handled everything sent so far once a reply to a later request arrives.
void roundTrip(xcb_connection_t* c) {
    using Ask = xcb_get_input_focus_cookie_t (*)(xcb_connection_t*);
    using Reply = void* (*)(xcb_connection_t*, xcb_get_input_focus_cookie_t, xcb_generic_error_t**);
    static const auto ask = next<Ask>("xcb_get_input_focus");
    static const auto reply = next<Reply>("xcb_get_input_focus_reply");
    std::free(reply(c, ask(c), nullptr));
}

// For a memory profile: the process's map of resident memory at the first paint.
void copyFile(const char* from, const char* to) {
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    const int out = open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    char buf[65536];
    ssize_t n = 0;
    while (in >= 0 && out >= 0 && (n = read(in, buf, sizeof buf)) > 0)
        if (write(out, buf, static_cast<std::size_t>(n)) != n) break;
    if (in >= 0) close(in);
    if (out >= 0) close(out);
}

void drawn(xcb_connection_t* c, const char* request, std::uint32_t drawable) {
    if (tracing())
        std::fprintf(stderr, "paintprobe: %s 0x%x%s\n", request, drawable,
                     isMapped(drawable) ? " (window)" : "");
    const char* out = std::getenv("PAINTPROBE_OUT");
    if (!out || !isMapped(drawable) || g_done.exchange(true)) return;
    roundTrip(c);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int len = std::snprintf(line, sizeof line, "%lld\n",
                                  static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (const char* maps = std::getenv("PAINTPROBE_SMAPS")) copyFile("/proc/self/smaps", maps);
    const int fd = open(out, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        if (write(fd, line, static_cast<std::size_t>(len)) != len) _exit(3);
        close(fd);
    }
    _exit(fd >= 0 ? 0 : 3);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) xcb_void_cookie_t xcb_map_window(xcb_connection_t* c,
                                                                        std::uint32_t window) {
    static const auto real = next<xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t)>("xcb_map_window");
    noteMapped(window);
    return real(c, window);
}

__attribute__((visibility("default"))) xcb_void_cookie_t xcb_map_window_checked(xcb_connection_t* c,
                                                                                std::uint32_t window) {
    static const auto real =
        next<xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t)>("xcb_map_window_checked");
    noteMapped(window);
    return real(c, window);
}

__attribute__((visibility("default"))) xcb_void_cookie_t
xcb_copy_area(xcb_connection_t* c, std::uint32_t src, std::uint32_t dst, std::uint32_t gc, std::int16_t sx,
              std::int16_t sy, std::int16_t dx, std::int16_t dy, std::uint16_t w, std::uint16_t h) {
    using Fn =
        xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t, std::uint32_t, std::uint32_t, std::int16_t,
                              std::int16_t, std::int16_t, std::int16_t, std::uint16_t, std::uint16_t);
    static const auto real = next<Fn>("xcb_copy_area");
    const xcb_void_cookie_t cookie = real(c, src, dst, gc, sx, sy, dx, dy, w, h);
    drawn(c, "copy_area", dst);
    return cookie;
}

__attribute__((visibility("default"))) xcb_void_cookie_t
xcb_put_image(xcb_connection_t* c, std::uint8_t format, std::uint32_t drawable, std::uint32_t gc,
              std::uint16_t w, std::uint16_t h, std::int16_t x, std::int16_t y, std::uint8_t pad,
              std::uint8_t depth, std::uint32_t len, const std::uint8_t* data) {
    using Fn = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint8_t, std::uint32_t, std::uint32_t,
                                     std::uint16_t, std::uint16_t, std::int16_t, std::int16_t, std::uint8_t,
                                     std::uint8_t, std::uint32_t, const std::uint8_t*);
    static const auto real = next<Fn>("xcb_put_image");
    const xcb_void_cookie_t cookie = real(c, format, drawable, gc, w, h, x, y, pad, depth, len, data);
    drawn(c, "put_image", drawable);
    return cookie;
}

__attribute__((visibility("default"))) xcb_void_cookie_t
xcb_shm_put_image(xcb_connection_t* c, std::uint32_t drawable, std::uint32_t gc, std::uint16_t tw,
                  std::uint16_t th, std::uint16_t sx, std::uint16_t sy, std::uint16_t sw, std::uint16_t sh,
                  std::int16_t dx, std::int16_t dy, std::uint8_t depth, std::uint8_t format,
                  std::uint8_t sendEvent, std::uint32_t seg, std::uint32_t offset) {
    using Fn = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint32_t, std::uint32_t, std::uint16_t,
                                     std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                     std::uint16_t, std::int16_t, std::int16_t, std::uint8_t, std::uint8_t,
                                     std::uint8_t, std::uint32_t, std::uint32_t);
    static const auto real = next<Fn>("xcb_shm_put_image", "libxcb-shm.so.0");
    const xcb_void_cookie_t cookie =
        real(c, drawable, gc, tw, th, sx, sy, sw, sh, dx, dy, depth, format, sendEvent, seg, offset);
    drawn(c, "shm_put_image", drawable);
    return cookie;
}

} // extern "C"
