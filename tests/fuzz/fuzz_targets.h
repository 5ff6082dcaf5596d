#pragma once
// Every fuzz target: one function per outside input the game reads. Each takes any bytes,
// must neither crash nor trip a sanitizer, and aborts (with a line saying what broke) when a
// property of the reader fails. Built into libFuzzer programs by tools/fuzz.sh and replayed
// over the committed corpora by test_fuzz.
#include <cstddef>
#include <cstdint>
#include <string_view>

int FuzzTileName(const std::uint8_t* data, std::size_t size);
int FuzzSceneLoader(const std::uint8_t* data, std::size_t size);
int FuzzTemplateLoader(const std::uint8_t* data, std::size_t size);
int FuzzPrefsFile(const std::uint8_t* data, std::size_t size);
int FuzzInputScript(const std::uint8_t* data, std::size_t size);
int FuzzCommandLine(const std::uint8_t* data, std::size_t size);
int FuzzSavedLevel(const std::uint8_t* data, std::size_t size);
#if GAME_FUZZ_HAVE_SQLITE
int FuzzSqliteStore(const std::uint8_t* data, std::size_t size);
#endif

struct FuzzTarget {
    std::string_view name;  // the corpus folder: tests/fuzz/corpus/<name>
    int (*run)(const std::uint8_t*, std::size_t);
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"tile_name", FuzzTileName},
    {"scene_loader", FuzzSceneLoader},
    {"template_loader", FuzzTemplateLoader},
    {"prefs_file", FuzzPrefsFile},
    {"input_script", FuzzInputScript},
    {"command_line", FuzzCommandLine},
    {"saved_level", FuzzSavedLevel},
#if GAME_FUZZ_HAVE_SQLITE
    {"sqlite_store", FuzzSqliteStore},
#endif
};
