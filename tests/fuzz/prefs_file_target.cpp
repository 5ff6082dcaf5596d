// The preference file reader with any content: what parses serializes back to text that
// parses to the same values; a store opened on the file either keeps its values or sets the
// damaged file aside unchanged, and takes a write either way.
#include <fstream>
#include <sstream>

#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_world.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace {
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

int FuzzPrefsFile(const std::uint8_t* data, std::size_t size) {
    eng::SetLogToStderr(false);
    const std::string text = fuzz::Text(data, size);
    eng::StoreDocument document;
    std::string error;
    const bool parsed = eng::FilePreferenceStore::ParseDocument(text, document, error);
    const auto& values = document.values;
    const bool newer = parsed && document.version > eng::FilePreferenceStore::kVersion;
    if (!parsed && error.empty()) fuzz::Broken("a refused file gave no reason");
    if (parsed) {
        // Unknown fields come back too; a newer version's file is written as this version's.
        document.version = eng::FilePreferenceStore::kVersion;
        const std::string once = eng::FilePreferenceStore::Serialize(document);
        eng::StoreDocument again;
        if (!eng::FilePreferenceStore::ParseDocument(once, again, error))
            fuzz::Broken("a serialized store does not parse: " + error);
        if (eng::FilePreferenceStore::Serialize(again) != once)
            fuzz::Broken("serialize, parse, serialize changed the store");
    }

    static const std::filesystem::path dir = fuzz::ScratchDir("prefs");
    const std::filesystem::path file = dir / "prefs.txt";
    std::filesystem::remove(dir / "prefs.txt.damaged");
    bool wroteText = true;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    {
        eng::FilePreferenceStore store(file.string());
        if (parsed && store.All().size() != values.size())
            fuzz::Broken("the store did not keep the values of a sound file");
        if (!parsed && !store.All().empty()) fuzz::Broken("a damaged file left values behind");
        if (!parsed && ReadAll(dir / "prefs.txt.damaged") != text)
            fuzz::Broken("a damaged file was not set aside unchanged");
        if (newer) {
            // A newer version's file is read, never rewritten.
            if (store.SetFloat("RecordTime1_2", 83.5f)) fuzz::Broken("a newer file was written");
            if (store.GetFloat("RecordTime1_2") != 83.5f) fuzz::Broken("a write was not kept");
            if (ReadAll(file) != text) fuzz::Broken("a newer file changed");
            return 0;
        }
        if (!store.SetFloat("RecordTime1_2", 83.5f)) fuzz::Broken("the store refused a write");
        // Any text as a value: kept as it is, or refused with the store unchanged.
        if (!store.SetString("Fuzzed", text.substr(0, 64))) wroteText = false;
    }
    eng::FilePreferenceStore reopened(file.string());
    if (reopened.GetFloat("RecordTime1_2") != 83.5f) fuzz::Broken("a write was lost on reopening");
    if (wroteText && reopened.GetString("Fuzzed") != text.substr(0, 64))
        fuzz::Broken("a text came back changed");
    return 0;
}
