#pragma once
// What every preference store must do when its file is in trouble: a full disk, an unreadable
// file, a read-only folder, a folder in its place, an earlier set-aside file. The table is
// run for each store (desktop, headless) with the store's own extra cases.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/preferences.h"
#include "support/isolated_child.h"

namespace store_troubles {

namespace fs = std::filesystem;

using OpenStore = std::function<std::unique_ptr<eng::PreferenceStore>(const std::string& path)>;

inline std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<unreadable>";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Fills the file system of FOLDER until a write is refused.
inline void FillDisk(const std::string& folder) {
    std::ofstream out(folder + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
}

// The names in FOLDER, sorted.
inline std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Findings {
    std::string text;
    void Expect(bool ok, const std::string& what) {
        if (!ok) text += what + "; ";
    }
};

// One kind of trouble.
struct Trouble {
    const char* what;
    isolated::Surroundings where = isolated::Surroundings::Plain;
    // Makes the trouble around a store at PATH that holds the stored values.
    std::function<void(const std::string& folder, const std::string& path)> make;
    bool valuesReadable = true;  // the stored values can still be read
    // Ends the trouble (nullptr: it lasts); the next write must then store everything.
    std::function<void(const std::string& folder, const std::string& path)> relieve;
    // What must hold of the folder afterwards (nullptr: the store's bytes are unchanged and
    // nothing was set aside).
    std::function<std::string(const std::string& folder, const std::string& path,
                              const std::string& original)>
        after;
};

// A folder of this test and process under the temporary folder, removed afterwards.
class TestFolder {
public:
    explicit TestFolder(const std::string& kind)
        : path_((fs::temp_directory_path() /
                 (kind + "_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                    .string()) {}
    ~TestFolder() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::all, ec);
        fs::remove_all(path_, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class Runner {
public:
    Runner(std::string folder, const std::string& file, OpenStore open)
        : folder_(std::move(folder)), path_(folder_ + "/" + file), open_(std::move(open)) {}

    // The stored values every case starts from.
    void MakeStore() const {
        fs::create_directories(folder_);
        for (const auto& name : Listing(folder_)) fs::remove_all(folder_ + "/" + name);
        auto store = open_(path_);
        store->SetFloat("RecordTime0_0", 80.0f);
        store->SetInt("RecordCount0_0", 3);
        store->SetInt("SelSound", 1);
    }

    void Check(const Trouble& t) const {
        SCOPED_TRACE(t.what);
        const bool ownDisk = t.where == isolated::Surroundings::SmallDisk;
        std::string original;
        auto before = [&]() -> std::string {
            MakeStore();
            original = Bytes(path_);
            t.make(folder_, path_);
            return {};
        };
        auto steps = [&]() -> std::string {
            Findings f = Play(t);
            if (!t.relieve && (ownDisk || Bytes(path_) != "<unreadable>"))
                f.text += AfterCheck(t, original);
            return f.text;
        };
        fs::create_directories(folder_);
        std::optional<std::string> report;
        if (t.where == isolated::Surroundings::Plain) {
            before();
            report = steps();
        } else if (ownDisk) {
            report = isolated::Run(t.where, folder_, before, steps);
        } else {
            before();
            report = isolated::Run(
                t.where, folder_, [] { return std::string(); }, steps);
        }
        if (!report) {
            std::printf("no namespace here for \"%s\": case skipped\n", t.what);
            return;
        }
        EXPECT_EQ(*report, "");
        if (!ownDisk && !t.relieve) {
            EXPECT_EQ(AfterCheck(t, original), "");
        }
        std::error_code ec;
        fs::permissions(folder_, fs::perms::all, ec);
        fs::permissions(path_, fs::perms::owner_all, ec);
    }

    // A damaged store beside an earlier set-aside file, twice: every set-aside file keeps its
    // bytes under a name of its own, and the log line names it.
    void CheckSetAsideTwice(const std::string& damage) const {
        MakeStore();
        const std::string earlier = path_ + ".damaged";
        WriteBytes(earlier, "an earlier set-aside store");
        std::vector<std::string> log;
        eng::SetLogToStderr(false);
        int sink = eng::AddLogSink([&](const std::string& l) { log.push_back(l); });
        std::vector<std::string> damaged;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            damaged.push_back(damage + std::string(static_cast<size_t>(round), '!'));
            WriteBytes(path_, damaged.back());
            log.clear();
            {
                auto store = open_(path_);
                EXPECT_EQ(log.size(), 1u);
                EXPECT_TRUE(store->All().empty());
                EXPECT_TRUE(store->SetInt("SelFruit", round));
            }
            EXPECT_EQ(Bytes(earlier), "an earlier set-aside store");
            for (const std::string& bytes : damaged) {
                int holders = 0;
                for (const auto& name : Listing(folder_))
                    if (name.find("damaged") != std::string::npos &&
                        Bytes(folder_ + "/" + name) == bytes)
                        ++holders;
                EXPECT_EQ(holders, 1) << "set-aside copy of \"" << bytes << "\"";
            }
            bool named = false;
            for (const auto& name : Listing(folder_))
                if (Bytes(folder_ + "/" + name) == damaged.back() && !log.empty() &&
                    log[0].find(folder_ + "/" + name) != std::string::npos)
                    named = true;
            EXPECT_TRUE(named) << (log.empty() ? std::string() : log[0]);
        }
        eng::RemoveLogSink(sink);
        eng::SetLogToStderr(true);
        EXPECT_EQ(open_(path_)->GetInt("SelFruit"), 1);
    }

    const std::string& path() const { return path_; }

private:
    Findings Play(const Trouble& t) const {
        Findings f;
        std::vector<std::string> log;
        eng::SetLogToStderr(false);
        int sink = eng::AddLogSink([&](const std::string& l) { log.push_back(l); });
        auto lines = [&] {
            std::string all;
            for (const auto& l : log) all += "[" + l + "]";
            return all;
        };
        {
            auto store = open_(path_);
            f.Expect(log.size() <= 1, "opening should log at most one line, not " + lines());
            if (t.valuesReadable)
                f.Expect(store->GetFloat("RecordTime0_0") == 80.0f &&
                             store->GetInt("RecordCount0_0") == 3,
                         "the values that could be read should be played with");
            f.Expect(!store->SetFloat("RecordTime1_0", 42.0f), "a write should report failure");
            f.Expect(store->GetFloat("RecordTime1_0") == 42.0f,
                     "play should go on with the new value in memory");
            // A level's worth of writes later, still the one line (once per session).
            for (int i = 0; i < 2; ++i) store->SetInt("SelFruit", i);
            store->OfferRecord({"RecordTime0_0", "RecordCount0_0", 90.0f, 5.0f});  // not better
            f.Expect(log.size() == 1, "the trouble should be told once, not " + lines());
            if (t.relieve) {
                t.relieve(folder_, path_);
                f.Expect(store->SetInt("SelFruit", 2), "once the trouble is over, a write works");
            }
        }
        if (t.relieve) {
            auto again = open_(path_);
            f.Expect(
                again->GetFloat("RecordTime0_0") == 80.0f && again->GetInt("RecordCount0_0") == 3 &&
                    again->GetFloat("RecordTime1_0") == 42.0f && again->GetInt("SelFruit") == 2,
                "the retry should have stored the old and the new values");
        }
        eng::RemoveLogSink(sink);
        eng::SetLogToStderr(true);
        return f;
    }

    std::string AfterCheck(const Trouble& t, const std::string& original) const {
        if (t.after) return t.after(folder_, path_, original);
        Findings f;
        f.Expect(Bytes(path_) == original, "the store's bytes changed");
        for (const auto& name : Listing(folder_))
            f.Expect(name.find("damaged") == std::string::npos, "set aside as " + name);
        return f.text;
    }

    std::string folder_, path_;
    OpenStore open_;
};

// The troubles every file store shares.
inline std::vector<Trouble> CommonTroubles() {
    using isolated::Surroundings;
    std::vector<Trouble> t;
    t.push_back(
        {"full disk", Surroundings::SmallDisk,
         [](const std::string& folder, const std::string&) { FillDisk(folder); }, true,
         [](const std::string& folder, const std::string&) { fs::remove(folder + "/filler"); },
         nullptr});
    t.push_back({"full disk that lasts", Surroundings::SmallDisk,
                 [](const std::string& folder, const std::string&) { FillDisk(folder); }, true,
                 nullptr, nullptr});
    t.push_back({"read-only folder", Surroundings::Unprivileged,
                 [](const std::string& folder, const std::string&) {
                     fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                                 fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
                 },
                 true, nullptr, nullptr});
    t.push_back({"unreadable file", Surroundings::Unprivileged,
                 [](const std::string& folder, const std::string& path) {
                     fs::permissions(path, fs::perms::none);
                     fs::permissions(folder, fs::perms::all);  // it could be replaced: it must not
                 },
                 false, nullptr, nullptr});
    t.push_back(
        {"folder in its place", Surroundings::Plain,
         [](const std::string&, const std::string& path) {
             fs::remove(path);
             fs::create_directories(path);
             WriteBytes(path + "/photo.jpg", "the user's own file");
         },
         false, nullptr,
         [](const std::string& folder, const std::string& path, const std::string&) {
             Findings f;
             f.Expect(fs::is_directory(path) && Bytes(path + "/photo.jpg") == "the user's own file",
                      "the folder was touched");
             for (const auto& name : Listing(folder))
                 f.Expect(name.find("damaged") == std::string::npos, "set aside as " + name);
             return f.text;
         }});
    return t;
}

}  // namespace store_troubles
