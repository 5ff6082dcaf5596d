// Writes records into the store at argv[1] in a loop and reports each one on standard output
// once Set has returned; it runs until it is killed.
#include <cstdio>
#include <string>

#include "platform/sdl/sqlite_prefs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sdl_prefs_writer STORE\n");
        return 2;
    }
    eng::sdl::SqlitePreferenceStore store(argv[1]);
    if (!store.durable()) return 1;
    for (int i = 0;; ++i) {
        std::string suffix = std::to_string(i % 4 * 10) + "_" + std::to_string(i);
        bool ok = store.SetFloat("RecordTime" + suffix, static_cast<float>(i) * 0.5f) &&
                  store.SetInt("RecordCount" + suffix, i) && store.SetInt("Latest", i);
        if (!ok) return 1;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
}
