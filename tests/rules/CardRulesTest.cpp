/*
 * Checks which card codes the rules treat as active, by walking the enum's range and comparing
 * each answer with a fixed set.
 */
#include "rules/CardRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Velmor::CardCode;
using Velmor::EnumName;
using Velmor::Common::CardRules;

TEST(CardRulesTest, OnlyTheKeptCardsAreActive) {
    const std::set<CardCode> active = {CardCode::Tollexemption, CardCode::Tollhalf, CardCode::Escape,
                                       CardCode::__Reflect, CardCode::__Defense};
    // The walk runs over the integer codes from EMPTY to __Gogobless inclusive, so a card added
    // between them is expected to be inactive until it joins the set above.
    for (int code = static_cast<int>(CardCode::EMPTY); code <= static_cast<int>(CardCode::__Gogobless); ++code) {
        const auto card = static_cast<CardCode>(code);
        EXPECT_EQ(CardRules::IsActive(card), active.contains(card)) << EnumName(card);
    }
    EXPECT_FALSE(CardRules::IsActive(static_cast<CardCode>(19)));  // a code past the table
}

}  // namespace
