// The random source's bulk draws: the documented blocks, bounds and fallbacks.
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The bulk draws written out plainly: blocks of 64 draws, each taking piece k of the block's
// steps, a biased piece replaced from steps taken after the block.
std::vector<int> PlainSmallDraws(eng::random::LocalRandom& g, int n, int count) {
    std::vector<int> out;
    const std::uint32_t threshold = 65536u % static_cast<std::uint32_t>(n);
    for (int done = 0; done < count; done += 64) {
        const int size = count - done < 64 ? count - done : 64;
        std::vector<std::uint32_t> pieces;
        for (int k = 0; k < (size + 3) / 4; ++k) {
            const std::uint64_t v = g.Next64();
            for (int j = 0; j < 4; ++j) pieces.push_back((v >> (16 * j)) & 0xFFFFu);
        }
        std::vector<std::uint32_t> spare;
        for (int k = 0; k < size; ++k) {
            std::uint32_t m = pieces[static_cast<std::size_t>(k)] * static_cast<std::uint32_t>(n);
            while ((m & 0xFFFFu) < threshold) {
                if (spare.empty()) {
                    const std::uint64_t v = g.Next64();
                    for (int j = 3; j >= 0; --j) spare.push_back((v >> (16 * j)) & 0xFFFFu);
                }
                m = spare.back() * static_cast<std::uint32_t>(n);
                spare.pop_back();
            }
            out.push_back(static_cast<int>(m >> 16));
        }
    }
    return out;
}

std::vector<int> BulkDraws(eng::random::LocalRandom& g, int n, int count) {
    std::vector<std::uint16_t> out(static_cast<std::size_t>(count));
    g.FillSmallRange(n, out.data(), count);
    return {out.begin(), out.end()};
}

TEST(RandomBulkDraws, AreThePlainBlocksForEveryBoundAndLength) {
    // 65535 rejects one piece in 65536, 21845 one in 65536 / 1; 216 and 108 are the board's.
    for (int n : {1, 2, 3, 21, 108, 216, 21845, 40000, 65535}) {
        for (int count : {0, 1, 5, 63, 64, 65, 1000, 4096}) {
            SCOPED_TRACE(testing::Message() << "n " << n << ", count " << count);
            eng::random::LocalRandom bulk(77), plain(77);
            const std::vector<int> got = BulkDraws(bulk, n, count);
            EXPECT_EQ(got, PlainSmallDraws(plain, n, count));
            EXPECT_EQ(bulk.Next64(), plain.Next64()) << "the same steps taken";
            for (int v : got) ASSERT_TRUE(v >= 0 && v < n) << v;
        }
    }
}

TEST(RandomBulkDraws, ReplaceBiasedPiecesSoEveryValueIsEquallyLikely) {
    // Below 40000 every value is the scaled image of one or two 16-bit pieces; kept as they
    // come, the values with two would take 78 % of the draws instead of their 64 % share.
    constexpr int kN = 40000;
    std::vector<int> images(kN);
    for (std::uint32_t p = 0; p < 65536; ++p) ++images[(p * kN) >> 16];
    long twoImages = 0;
    for (int c : images) twoImages += c == 2;

    eng::random::LocalRandom g(5);
    std::vector<std::uint16_t> out(400000);
    g.FillSmallRange(kN, out.data(), static_cast<int>(out.size()));
    long drawn = 0;
    for (std::uint16_t v : out) drawn += images[v] == 2;
    EXPECT_NEAR(static_cast<double>(drawn) / static_cast<double>(out.size()),
                static_cast<double>(twoImages) / kN, 0.005);
}

TEST(RandomBulkDraws, FallBackOutsideSixteenBits) {
    eng::random::LocalRandom bulk(9), plain(9);
    std::vector<std::uint16_t> out(6);
    bulk.FillSmallRange(0, out.data(), 3);
    bulk.FillSmallRange(-4, out.data() + 3, 3);
    EXPECT_EQ(out, std::vector<std::uint16_t>(6, 0));
    EXPECT_EQ(bulk.Next64(), plain.Next64()) << "no steps taken for an empty range";

    eng::random::LocalRandom wideBulk(11), widePlain(11);
    std::vector<std::uint16_t> wide(8);
    wideBulk.FillSmallRange(65536, wide.data(), 8);
    for (std::uint16_t v : wide) EXPECT_EQ(v, widePlain.Range(65536));
}

// The dealing stream: the shared source itself without a code (a level deals as it always
// has for the same seed), a stream of its own with one, which no other draw moves.
TEST(DealingStream, IsTheSharedSourceUnlessSeeded) {
    namespace r = eng::random;
    const r::Sources before = r::KeepSources();
    r::Seed(42);
    r::DealFromSharedSource();
    std::vector<int> plain(8), shared(8);
    for (int& v : plain) v = r::Dealing().Range(1000);
    r::Seed(42);
    for (int& v : shared) v = r::Range(1000);
    EXPECT_EQ(plain, shared);

    auto dealt = [&](int sharedDraws) {
        r::Seed(static_cast<std::uint64_t>(sharedDraws));
        r::SeedDealing(7);
        std::vector<int> out(8);
        for (int& v : out) {
            for (int k = 0; k < sharedDraws; ++k) (void)r::Range(10);
            v = r::Dealing().Range(1000);
        }
        return out;
    };
    EXPECT_EQ(dealt(0), dealt(5));
    r::SeedDealing(7);
    const r::Sources mid = r::KeepSources();
    const int next = r::Dealing().Range(1000);
    r::PutSourcesBack(mid);
    EXPECT_EQ(r::Dealing().Range(1000), next);
    r::PutSourcesBack(before);
}

}  // namespace
