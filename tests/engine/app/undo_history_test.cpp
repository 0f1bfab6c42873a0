// undo_history_test.cpp: the undo records stay within their bounds, newest kept.
#include "engine/app/undo_history.h"

#include <gtest/gtest.h>

namespace zolv {
namespace {

// Feeds made-up turns to UndoHistory and checks which records survive the turn limit, the byte
// limit and Clear. Each test first completes an empty turn, which only sets the baseline; after
// that, a record's before snapshot is the baseline left by the previous Completed call.
TurnChanges OneRow(int turn, std::size_t textBytes = 0)
{
    TurnChanges changes;
    changes.rows.push_back({TableId::GV, 1, std::vector<Value>{-1, turn - 1}, std::vector<Value>{-1, turn}});
    if (textBytes > 0)
        changes.rows.push_back({TableId::M, 2, std::nullopt, std::vector<Value>{1, std::string(textBytes, 'x')}});
    return changes;
}

PlaySnapshot AtTurn(int turn)
{
    PlaySnapshot snapshot;
    snapshot.turnCounter = turn;
    return snapshot;
}

TEST(UndoHistory, KeepsTheNewestTurnsUpToTheTurnLimit)
{
    UndoHistory history;
    history.Completed({}, AtTurn(0));
    EXPECT_EQ(history.Count(), 0u) << "the first turn of a game only sets the baseline";
    for (int turn = 1; turn <= static_cast<int>(kUndoTurns) + 40; ++turn)
        history.Completed(OneRow(turn), AtTurn(turn));
    ASSERT_EQ(history.Count(), kUndoTurns);
    const auto newest = history.TakeLast();
    ASSERT_TRUE(newest);
    // The last turn completed is kUndoTurns + 40, so its record starts from the snapshot one turn
    // earlier.
    EXPECT_EQ(newest->before.turnCounter, static_cast<int>(kUndoTurns) + 39);
    EXPECT_GE(kUndoTurns, 100u);
}

TEST(UndoHistory, KeepsWithinTheByteLimitDroppingTheOldest)
{
    UndoHistory history;
    history.Completed({}, AtTurn(0));
    // Each record holds a quarter of the byte limit in text besides its other values, so a fourth
    // would pass the limit and only turns 8, 9 and 10 stay.
    for (int turn = 1; turn <= 10; ++turn)
        history.Completed(OneRow(turn, kUndoBytes / 4), AtTurn(turn));
    EXPECT_LE(history.Bytes(), kUndoBytes);
    EXPECT_EQ(history.Count(), 3u);
    EXPECT_EQ(history.TakeLast()->before.turnCounter, 9);
}

TEST(UndoHistory, ATurnThatChangedNothingIsNoRecordAndClearForgetsTheBaseline)
{
    UndoHistory history;
    history.Completed({}, AtTurn(0));
    PlaySnapshot same = AtTurn(0);
    same.transcriptMark = 5;
    history.Completed({}, same);
    EXPECT_EQ(history.Count(), 0u);
    // The empty turn adds no record but still moves the baseline.
    EXPECT_EQ(history.Baseline()->transcriptMark, 5u);
    history.Completed(OneRow(1), AtTurn(1));
    EXPECT_EQ(history.Count(), 1u);
    history.Clear();
    EXPECT_EQ(history.Count(), 0u);
    EXPECT_FALSE(history.HasBaseline());
    EXPECT_FALSE(history.TakeLast());
}

} // namespace
} // namespace zolv
