// Start to the first paint of the main window as the X server receives it, against a bare Qt window of
// the same size. The watcher here is an X client of its own: it asks for damage reports on every new
// top-level window and takes the moment the first drawing reaches a window of the watched size. Each
// process starts with a fresh home folder, 0.2 s after the previous one has ended; the order of the
// sides rotates from round to round. An Xvfb of its own is started, so that no other window of that
// size is taken for it; --display :N watches a server already running instead.
//   firstpaint_watch_bench [rounds] [--display :N]
#include "bench/common/xvfb.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 1424, kHeight = 861;  // the main window's client area

double nowS()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Watcher {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0;
    std::map<xcb_window_t, xcb_damage_damage_t> damages;

    bool open(const char* display)
    {
        c = xcb_connect(display, nullptr);
        if (xcb_connection_has_error(c))
            return false;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
        if (!ext || !ext->present)
            return false;
        damageEvent = ext->first_event;
        free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        return true;
    }

    void forgetWindows()
    {
        for (const auto& [w, d] : damages)
            xcb_damage_destroy(c, d);
        damages.clear();
        xcb_flush(c);
        while (xcb_generic_event_t* e = xcb_poll_for_event(c))
            free(e);
    }

    // Seconds until a window of the watched size is first drawn into; negative after the limit.
    double waitForPaint(double start, double limitS)
    {
        while (nowS() - start < limitS) {
            xcb_generic_event_t* e = xcb_poll_for_event(c);
            if (!e) {
                pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
                poll(&p, 1, 50);
                continue;
            }
            const uint8_t type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* cn = reinterpret_cast<xcb_create_notify_event_t*>(e);
                if (cn->parent == root && !damages.count(cn->window)) {
                    const xcb_damage_damage_t d = xcb_generate_id(c);
                    xcb_damage_create(c, d, cn->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    damages[cn->window] = d;
                    xcb_flush(c);
                }
            } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
                const double at = nowS();
                const auto* dn = reinterpret_cast<xcb_damage_notify_event_t*>(e);
                const bool watched = dn->geometry.width == kWidth && dn->geometry.height == kHeight;
                xcb_damage_subtract(c, dn->damage, XCB_NONE, XCB_NONE);
                xcb_flush(c);
                free(e);
                if (watched)
                    return at - start;
                continue;
            }
            free(e);
        }
        return -1;
    }
};

struct Side {
    const char* name;
    std::string program;
    std::vector<double> seconds;
};

// One start with a fresh home; the process leaves by itself after its first paint.
double runOnce(Watcher& w, const Side& side, const std::string& display)
{
    char tmpl[] = "/tmp/firstpaint.XXXXXX";
    const std::string home = mkdtemp(tmpl);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        static const char* const replaced[] = {"HOME=", "XDG_", "DISPLAY=", "QT_QPA_PLATFORM="};
        if (std::none_of(std::begin(replaced), std::end(replaced), [&](const char* p) { return v.rfind(p, 0) == 0; }))
            env.push_back(v);
    }
    env.insert(env.end(), {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config", "XDG_DATA_HOME=" + home + "/data",
                           "XDG_CACHE_HOME=" + home + "/cache", "XDG_RUNTIME_DIR=" + home, "DISPLAY=" + display,
                           "QT_QPA_PLATFORM=xcb", "NFC_CONNECTIVITYPROBE=0", "NFC_QUIT_WHEN_SHOWN=1"});
    std::vector<char*> envp;
    for (std::string& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string prog = side.program;
    char* argv[] = {prog.data(), nullptr};

    w.forgetWindows();
    const double start = nowS();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, prog.c_str(), &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", prog.c_str());
        std::exit(1);
    }
    const double s = w.waitForPaint(start, 30);
    int status = 0;
    for (int i = 0; i < 300 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        usleep(20000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    std::filesystem::remove_all(home);
    if (s < 0) {
        std::fprintf(stderr, "%s: no paint of a %dx%d window seen\n", side.name, kWidth, kHeight);
        std::exit(1);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 15;
    std::string display;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            display = argv[++i];
        else
            rounds = std::max(1, std::atoi(argv[i]));
    }
    std::unique_ptr<benchxvfb::Server> xvfb;
    if (display.empty()) {
        xvfb = std::make_unique<benchxvfb::Server>();
        display = xvfb->display();
        if (display.empty()) {
            std::fprintf(stderr, "no Xvfb could be started\n");
            return 1;
        }
    }
    Watcher w;
    if (!w.open(display.c_str())) {
        std::fprintf(stderr, "cannot watch %s (no connection or no damage extension)\n", display.c_str());
        return 1;
    }
    std::vector<Side> sides{{"program", NFC_EXECUTABLE, {}}, {"bare window", NFC_BARE_WINDOW, {}}};
    // Warm the file cache for both.
    for (const Side& s : sides)
        runOnce(w, s, display);
    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r) {
        double t[2] = {};
        for (int k = 0; k < 2; ++k) {
            const int i = (r + k) % 2;
            usleep(200000);
            t[i] = runOnce(w, sides[size_t(i)], display);
            sides[size_t(i)].seconds.push_back(t[i]);
        }
        ratios.push_back(t[0] / t[1]);
    }
    std::printf("display %s, %d rounds, start to the first paint of a %dx%d window at the X server\n",
                display.c_str(), rounds, kWidth, kHeight);
    for (const Side& s : sides)
        std::printf("  %-12s median %8.1f ms   min %8.1f   max %8.1f\n", s.name, median(s.seconds) * 1e3,
                    *std::min_element(s.seconds.begin(), s.seconds.end()) * 1e3,
                    *std::max_element(s.seconds.begin(), s.seconds.end()) * 1e3);
    const double m = median(ratios);
    std::printf("  ratio program / bare window: median %.3f   min %.3f   max %.3f (target 1.50, %s)\n", m,
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                m <= 1.5 ? "met" : "NOT met");
    xcb_disconnect(w.c);
    return 0;
}
