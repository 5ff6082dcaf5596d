// The desktop store opening a file of any content: it either reads the file as a store or
// sets it aside; either way it takes a write that a reopened store reads back.
#include <fstream>

#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_world.h"
#include "platform/log.h"
#include "platform/sdl/sqlite_prefs.h"

int FuzzSqliteStore(const std::uint8_t* data, std::size_t size) {
    eng::SetLogToStderr(false);
    static const std::filesystem::path dir = fuzz::ScratchDir("sqlite");
    const std::filesystem::path file = dir / "prefs.db";
    std::error_code ec;
    for (const char* extra : {"", ".damaged", "-journal", "-wal", "-shm"})
        std::filesystem::remove(file.string() + extra, ec);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        eng::sdl::SqlitePreferenceStore store(file.string());
        if (!store.durable()) fuzz::Broken("a store in a writable folder is not durable");
        (void)store.All();
        if (!store.SetFloat("RecordTime10_2", 61.25f)) fuzz::Broken("the store refused a write");
        if (!store.SetString("SelName", std::string("x\0y'); DROP TABLE prefs;--", 26)))
            fuzz::Broken("the store refused a text");
    }
    eng::sdl::SqlitePreferenceStore reopened(file.string());
    if (reopened.GetFloat("RecordTime10_2") != 61.25f)
        fuzz::Broken("a write was lost on reopening");
    if (reopened.GetString("SelName") != std::string("x\0y'); DROP TABLE prefs;--", 26))
        fuzz::Broken("a text came back changed");
    return 0;
}
