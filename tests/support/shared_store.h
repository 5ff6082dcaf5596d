#pragma once
// What every preference store must do for a best time when the store is not the game's alone:
// a store that can be read only after the game has started, and two games writing one store at
// once. A best time is only ever replaced by a better one, and its count goes up once per
// improvement that was stored. Run for each store (desktop, headless) with its own troubles.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/preferences.h"
#include "support/store_troubles.h"

namespace shared_store {

using store_troubles::Findings;
using store_troubles::OpenStore;

constexpr float kShortest = 5;

inline eng::RecordOffer Offer(const std::string& level, float time) {
    return {"RecordTime" + level, "RecordCount" + level, time, kShortest};
}

// A store at PATH holding 10.0 s / 7 for level "0_0" and a setting.
inline void MakeLateStore(const OpenStore& open, const std::string& path) {
    auto store = open(path);
    store->SetMany({{"RecordTime0_0", 10.0f}, {"RecordCount0_0", 7}, {"SelSound", 1}});
}

struct LateCase {
    const char* what;
    float finish;           // the run's finishing time
    bool endsBeforeReturn;  // the level ends while the store still cannot be used
    float timeAfter;
    int countAfter;
};

inline std::vector<LateCase> LateCases() {
    return {
        {"a worse run", 21.95f, false, 10.0f, 7},
        {"a better run", 8.5f, false, 8.5f, 8},
        {"a worse run ended while the store was away", 21.95f, true, 10.0f, 7},
        {"a better run ended while the store was away", 8.5f, true, 8.5f, 8},
    };
}

// A store that cannot be used at start (TROUBLE made before opening, RELIEVE ending it) and
// comes back: the game shows no best time meanwhile, and the stored record is only ever
// replaced by a better one. "" when all holds, else what failed.
inline std::string CheckLateStore(const OpenStore& open, const std::string& path, const LateCase& c,
                                  const std::function<void()>& trouble,
                                  const std::function<void()>& relieve) {
    Findings f;
    const std::string in = std::string(c.what) + ": ";
    eng::SetLogToStderr(false);
    {
        trouble();
        auto store = open(path);
        f.Expect(!store->Readable(), in + "a store not read should say so (no best time shown)");
        if (!c.endsBeforeReturn) relieve();
        const eng::RecordResult result = store->OfferRecord(Offer("0_0", c.finish));
        if (c.endsBeforeReturn) {
            f.Expect(result.outcome == eng::RecordOutcome::Held,
                     in + "a time offered to a store away should be held");
            relieve();
        }
        f.Expect(store->SetInt("SelFruit", 2), in + "a setting after the store came back");
        if (!c.endsBeforeReturn) {
            const bool better = c.countAfter == 8;
            f.Expect(result.outcome ==
                         (better ? eng::RecordOutcome::Stored : eng::RecordOutcome::NotBetter),
                     in + "the outcome should say whether the time was stored");
        }
    }
    auto again = open(path);
    f.Expect(again->GetFloat("RecordTime0_0") == c.timeAfter,
             in + "stored time " + std::to_string(again->GetFloat("RecordTime0_0")));
    f.Expect(again->GetInt("RecordCount0_0") == c.countAfter,
             in + "stored count " + std::to_string(again->GetInt("RecordCount0_0")));
    f.Expect(again->GetInt("SelSound") == 1 && again->GetInt("SelFruit") == 2,
             in + "the settings should all be kept");
    eng::SetLogToStderr(true);
    return f.text;
}

// What one game process did: per record key, the times it offered and how many were stored.
struct Played {
    std::map<std::string, std::vector<float>> offered;
    std::map<std::string, int> stored;
};

// One game's rounds on the store at PATH: each round opens the store as a new game does, sets
// a key of its own, and offers a time on a level both games play and on one of its own.
inline std::string PlayRounds(const OpenStore& open, const std::string& path, int game,
                              int rounds) {
    std::ostringstream report;
    report << std::setprecision(9);
    unsigned seed = 12345u + static_cast<unsigned>(game) * 7919u;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return 5.0f + static_cast<float>((seed >> 8) % 4000) / 40.0f;  // 5 .. 105 s
    };
    for (int r = 0; r < rounds; ++r) {
        auto store = open(path);
        store->SetInt("Game" + std::to_string(game) + "_" + std::to_string(r), r);
        for (const std::string& level : {std::string("0_0"), std::to_string(game + 1) + "_0"}) {
            const float time = next();
            const auto result = store->OfferRecord(Offer(level, time));
            report << level << ' ' << time << ' '
                   << (result.outcome == eng::RecordOutcome::Stored ? 1 : 0) << '\n';
        }
    }
    return report.str();
}

// Two games on one store, ROUNDS each, at the same time: every key either set is there, each
// best time is the least of all offered and the one stored before, and each count went up
// once per stored improvement.
inline std::string CheckTwoGames(const OpenStore& open, const std::string& path, int rounds) {
    eng::SetLogToStderr(false);
    {
        auto store = open(path);
        store->SetMany({{"RecordTime0_0", 27.0f}, {"RecordCount0_0", 2}});
    }
    struct Child {
        pid_t pid;
        int out;
    };
    std::vector<Child> children;
    std::fflush(nullptr);
    for (int game = 0; game < 2; ++game) {
        int fds[2];
        if (::pipe(fds) != 0) return "no pipe";
        const pid_t pid = ::fork();
        if (pid < 0) return "no fork";
        if (pid == 0) {
            ::close(fds[0]);
            const std::string report = PlayRounds(open, path, game, rounds);
            const bool ok = ::write(fds[1], report.data(), report.size()) ==
                            static_cast<ssize_t>(report.size());
            ::_exit(ok ? 0 : 1);
        }
        ::close(fds[1]);
        children.push_back({pid, fds[0]});
    }
    std::map<std::string, float> least = {{"0_0", 27.0f}};
    std::map<std::string, int> count = {{"0_0", 2}};
    Findings f;
    for (const Child& child : children) {
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(child.out, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
        ::close(child.out);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        f.Expect(WIFEXITED(status) && WEXITSTATUS(status) == 0, "a game process failed");
        std::istringstream lines(text);
        std::string level;
        float time = 0;
        int stored = 0;
        while (lines >> level >> time >> stored) {
            auto it = least.find(level);
            if (it == least.end() || time < it->second) least[level] = time;
            count[level] += stored;
        }
    }
    auto store = open(path);
    for (int game = 0; game < 2; ++game)
        for (int r = 0; r < rounds; ++r) {
            const std::string key = "Game" + std::to_string(game) + "_" + std::to_string(r);
            f.Expect(store->GetInt(key, -1) == r, key + " is missing");
        }
    for (const auto& [level, time] : least) {
        f.Expect(store->GetFloat("RecordTime" + level) == time,
                 "best of " + level + ": " + std::to_string(store->GetFloat("RecordTime" + level)) +
                     " instead of " + std::to_string(time));
        f.Expect(store->GetInt("RecordCount" + level) == count[level],
                 "count of " + level + ": " + std::to_string(store->GetInt("RecordCount" + level)) +
                     " instead of " + std::to_string(count[level]));
    }
    eng::SetLogToStderr(true);
    return f.text;
}

}  // namespace shared_store
