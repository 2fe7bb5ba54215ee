// Side-by-side timing: the program's path and a reference run in turn (A B A B ...) in one process, so a
// drift of the machine's speed hits both; the ratio is taken pair by pair and its median printed.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace sidebyside {

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double secondsOf(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Result {
    double program = 0;    // median seconds
    double reference = 0;  // median seconds
    double ratio = 0;      // median of the pairwise ratios
};

// One warm-up pair, then `rounds` pairs; the order within a pair alternates. Each side measures
// itself and returns its seconds (a child process timing its own call, say).
inline Result compareMeasured(const std::string& name, int rounds, const std::function<double()>& program,
                              const std::function<double()>& reference, double target)
{
    program();
    reference();
    std::vector<double> a, b, r;
    for (int i = 0; i < rounds; ++i) {
        double ta, tb;
        if (i % 2 == 0) {
            ta = program();
            tb = reference();
        } else {
            tb = reference();
            ta = program();
        }
        a.push_back(ta);
        b.push_back(tb);
        r.push_back(ta / tb);
    }
    Result res{median(a), median(b), median(r)};
    std::printf("%-44s program %9.3f ms   reference %9.3f ms   ratio %.3f (target %.2f, %s)\n", name.c_str(),
                res.program * 1e3, res.reference * 1e3, res.ratio, target, res.ratio <= target ? "met" : "NOT met");
    std::fflush(stdout);
    return res;
}

// The same, each side timed around its call here.
inline Result compare(const std::string& name, int rounds, const std::function<void()>& program,
                      const std::function<void()>& reference, double target)
{
    return compareMeasured(
        name, rounds, [&] { return secondsOf(program); }, [&] { return secondsOf(reference); }, target);
}

}  // namespace sidebyside
