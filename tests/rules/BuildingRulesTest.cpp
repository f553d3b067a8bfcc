/*
 * Checks the building rules against lists in which the index is the building level and the value
 * is what is stored there. Each question is asked under three readings, at least one, exactly one
 * and non-zero, because a value such as 2 or -1 is judged differently by each. The tables hold one
 * expected answer per reading, and ExpectTable runs them for the questions that take just a list
 * and a reading. Short and empty lists appear in every table, since a level past the end must
 * count as not standing.
 */
#include "rules/BuildingRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Velmor::Common::BuildingRules;
using Reading = BuildingRules::Reading;
using List = std::vector<std::int32_t>;

// The three readings of one question; they agree on 0 and 1 and part on other values.
struct ByReading {
    bool atLeastOne;
    bool exactlyOne;
    bool nonZero;
};

struct ListCase {
    List list;
    ByReading expected;
};

// Asks one question of each list under the three readings.
void ExpectTable(const std::vector<ListCase>& cases, bool (*ask)(BuildingRules::Buildings, Reading)) {
    for (const auto& c : cases) {
        // The trace adds the list to a failure message, as the three checks below are shared by
        // every row of every table.
        SCOPED_TRACE(testing::PrintToString(c.list));
        EXPECT_EQ(ask(c.list, Reading::AtLeastOne), c.expected.atLeastOne) << "at least one";
        EXPECT_EQ(ask(c.list, Reading::ExactlyOne), c.expected.exactlyOne) << "exactly one";
        EXPECT_EQ(ask(c.list, Reading::NonZero), c.expected.nonZero) << "non-zero";
    }
}

TEST(BuildingRulesTest, StandsReadsOneEntryAndNothingPastTheList) {
    struct Case {
        List list;
        std::int32_t level;
        ByReading expected;
    };
    // One list serves most rows, so the level alone picks the entry. Level 2 holds 2, which passes
    // "at least one" and "non-zero" but not "exactly one"; level 3 holds -1, which passes
    // "non-zero" alone.
    const std::vector<Case> cases = {
        {{1, 0, 2, -1}, 0, {true, true, true}},
        {{1, 0, 2, -1}, 1, {false, false, false}},
        {{1, 0, 2, -1}, 2, {true, false, true}},
        {{1, 0, 2, -1}, 3, {false, false, true}},
        {{1, 0, 2, -1}, 4, {false, false, false}},   // past the list
        {{1, 0, 2, -1}, -1, {false, false, false}},  // BuildingLevel::EMPTY
        {{}, 0, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " of " << testing::PrintToString(c.list));
        EXPECT_EQ(BuildingRules::Stands(c.list, c.level, Reading::AtLeastOne), c.expected.atLeastOne);
        EXPECT_EQ(BuildingRules::Stands(c.list, c.level, Reading::ExactlyOne), c.expected.exactlyOne);
        EXPECT_EQ(BuildingRules::Stands(c.list, c.level, Reading::NonZero), c.expected.nonZero);
    }
}

TEST(BuildingRulesTest, IsFullNeedsLandAndTheThreeBuildings) {
    // Fullness depends on entries 0 to 3 alone, so a list of four is enough and entries from 4 on
    // change nothing. A single entry that fails the reading fails the whole list, as the 2 and -1
    // rows show.
    ExpectTable({
        {{1, 1, 1, 1, 0, 0, 0}, {true, true, true}},
        {{1, 1, 1, 1}, {true, true, true}},
        {{1, 1, 1}, {false, false, false}},  // too short: building C is missing
        {{}, {false, false, false}},
        {{1, 0, 1, 1, 1, 0, 0}, {false, false, false}},  // a landmark does not fill the gap
        {{0, 1, 1, 1, 0, 0, 0}, {false, false, false}},
        {{1, 2, 1, 1, 0, 0, 0}, {true, false, true}},
        {{1, 1, -1, 1, 0, 0, 0}, {false, false, true}},
    }, &BuildingRules::IsFull);
}

TEST(BuildingRulesTest, HasLandmarkReadsOnlyLevelsFourToSix) {
    ExpectTable({
        {{1, 1, 1, 1, 0, 0, 0}, {false, false, false}},
        {{1, 1, 1, 1, 1, 0, 0}, {true, true, true}},
        {{1, 1, 1, 1, 0, 0, 1}, {true, true, true}},
        {{0, 0, 0, 0, 0, 1}, {true, true, true}},     // whatever the levels below say
        {{1, 1, 1, 1, 0, 2, 0}, {true, false, true}},
        {{1, 1, 1, 1, 0, 0, -1}, {false, false, true}},
        {{1, 1, 1, 1}, {false, false, false}},
        {{1, 1, 1, 1, 0, 0, 0, 1}, {false, false, false}},  // entry 7 is no landmark
    }, &BuildingRules::HasLandmark);
}

TEST(BuildingRulesTest, CountStandingCountsEveryEntryOfTheList) {
    struct Case {
        List list;
        int atLeastOne;
        int exactlyOne;
        int nonZero;
    };
    // In the last row 1, 1, 2, 1, 1 are at least one (5), dropping the 2 leaves 4, and adding the
    // -1 to the five gives 6. Its eighth entry is counted too, so the count has no upper level.
    const std::vector<Case> cases = {
        {{}, 0, 0, 0},
        {{1, 0, 0, 0, 0, 0, 0}, 1, 1, 1},
        {{1, 1, 0, 2, -1, 1, 0, 1}, 5, 4, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.list));
        EXPECT_EQ(BuildingRules::CountStanding(c.list, Reading::AtLeastOne), c.atLeastOne);
        EXPECT_EQ(BuildingRules::CountStanding(c.list, Reading::ExactlyOne), c.exactlyOne);
        EXPECT_EQ(BuildingRules::CountStanding(c.list, Reading::NonZero), c.nonZero);
    }
}

}  // namespace
