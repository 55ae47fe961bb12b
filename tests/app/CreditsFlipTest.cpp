// The credits' drum turn as plain numbers: the height and top of each
// step's frame, the order of the steps with their rests and line changes,
// and the list of lines wrapping round.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/CreditsDlg.h"

namespace {

// Checks the frame arithmetic, the order of ticks and the circular list of lines by calling their
// functions directly, with no window or timer. Step 6 is the upright line at full height, 0 is
// flat and -6 is full height upside down. AdvanceCreditFlip moves the CreditFlip it is given, so
// its test keeps one object through the whole run.
struct FrameCase {
    int32_t lineHeight, step, height, top;
};

TEST(CreditsFlip, EachStepStretchesTheLineAboutItsMiddle)
{
    // Height is lineHeight * step / 6 and top is half of what remains, taken before the height is
    // rounded. For 40 at -1 the height is -6.67, giving -7, and the top is 46.67 / 2 = 23.33,
    // giving 23; working from the rounded -7 would give 23.5 and so 24.
    const FrameCase cases[] = {
        {40, 6, 40, 0},    {40, 3, 20, 10},   {40, 1, 7, 17},   {40, 0, 0, 20},
        {40, -1, -7, 23},  {40, -6, -40, 40}, {41, 6, 41, 0},   {41, -6, -41, 41},
        // Halves go away from zero.
        {3, 1, 1, 1},      {3, -1, -1, 2},    {3, 3, 2, 1},     {3, -3, -2, 2},
    };
    for (const FrameCase& c : cases) {
        const CreditFrame frame = CreditFrameAt(c.lineHeight, c.step);
        EXPECT_EQ(frame.height, c.height) << c.lineHeight << " at " << c.step;
        EXPECT_EQ(frame.top, c.top) << c.lineHeight << " at " << c.step;
    }
}

TEST(CreditsFlip, StepsRunDownToUpsideDownUpToUprightRestAndChangeLineAtFlat)
{
    struct Tick {
        int32_t step;
        uint32_t timerMs;
        bool nextLine;
    };
    // From the start, two whole turns.
    std::vector<Tick> expected;
    // A new CreditFlip stands at -1, so this lead-in covers -1 to -5 before the first whole turn
    // of 24 ticks.
    for (int32_t s = -1; s > -6; --s)
        expected.push_back({s, 0, false});
    for (int turn = 0; turn < 2; ++turn) {
        for (int32_t s = -6; s < 6; ++s)
            expected.push_back({s, 0, false});
        expected.push_back({6, CREDIT_REST_MS, false});
        expected.push_back({5, CREDIT_FRAME_MS, false});
        for (int32_t s = 4; s > 0; --s)
            expected.push_back({s, 0, false});
        // The line changes at flat on the way down, where the frame has no height. The way up also
        // passes 0, inside the loop from -6, but keeps its line.
        expected.push_back({0, 0, true});
        for (int32_t s = -1; s > -6; --s)
            expected.push_back({s, 0, false});
    }
    CreditFlip flip;
    for (size_t i = 0; i < expected.size(); ++i) {
        // The step is compared before advancing, since a tick's values belong to the step being
        // left.
        ASSERT_EQ(flip.step, expected[i].step) << "tick " << i;
        const CreditTick tick = AdvanceCreditFlip(flip);
        EXPECT_EQ(tick.timerMs, expected[i].timerMs) << "tick " << i;
        EXPECT_EQ(tick.nextLine, expected[i].nextLine) << "tick " << i;
    }
}

TEST(CreditsFlip, TheLinesNameTheProgramsPartsAndLibrariesAndWrapRound)
{
    std::vector<const char*> lines;
    const char* line = kCreditLines;
    do {
        // The walk ends when the pointer is back at kCreditLines; this bound stops it if the list
        // never comes round.
        ASSERT_LT(lines.size(), 100u);
        ASSERT_GT(std::strlen(line), 0u);
        lines.push_back(line);
        line = NextCreditLine(line);
    } while (line != kCreditLines);
    auto has = [&](const char* text) {
        for (const char* l : lines)
            if (std::strcmp(l, text) == 0)
                return true;
        return false;
    };
    for (const char* text : {"The Interview", "Electronic Filing", "Qt 6", "OpenSSL", "libcurl", "libsecret"})
        EXPECT_TRUE(has(text)) << text;
    EXPECT_EQ(NextCreditLine(lines.back()), kCreditLines);
}

}  // namespace
