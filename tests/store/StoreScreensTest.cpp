// The store's tabs, buy buttons and sold marks, and the character panel's main-character choice,
// against the real layouts and tables through the connection's fake transport.
#include <gtest/gtest.h>

#include "StoreTestWorld.h"
#include "data/TableManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "ui/screens/store/Panel_Store.h"
#include "ui/screens/store/slot_Character.h"

using namespace VelmorTest;
using Velmor::Panel_Store;

namespace {

// Root object name that starts the widget paths below; passed alone it asks whether the store
// itself is shown or exists.
const char* const STORE = "Panel_store";

// Signs in with Tiki001 as the main character and Kong001 owned besides, on the default 5000 coins
// and 50 gems, which the expected labels below rely on.
class StoreScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test clicks through a
        // world without its bundles.
        ASSERT_TRUE(world.ready) << "bundles not loaded from " << BuiltBundleFolder();
        account.characters = {{"Tiki001", 3}, {"Kong001", 1}};
        SignInWith(world, account);
        // A risen balance reaches its label only when its effect ends, so tests that read "5,000"
        // and "50" need this wait after sign-in.
        world.engine.Advance(1.1);   // the top bar's rise effects are over
        ASSERT_NE(world.Active("Panel_Topbar"), nullptr);
    }
    // Slots count from 1: Slot("Gem", 2, "Btn_buy") gives "Panel_store/Gem/Scroll
    // View/Grid/Slot2/Btn_buy".
    std::string Slot(const std::string& tab, int n, const std::string& child) const {
        return std::string(STORE) + "/" + tab + "/Scroll View/Grid/Slot" + std::to_string(n) + "/" + child;
    }
    // Which of the three contents and "On" marks are shown, as "Coin", "Gem", "Character" or "".
    std::string ShownTab() const {
        // Names are appended, not returned at the first hit, so two contents shown together give a
        // joined name such as "CoinGem" and fail the caller's comparison.
        std::string shown;
        for (const char* tab : Panel_Store::TABS) {
            const bool content = world.Active(std::string(STORE) + "/" + tab) != nullptr;
            const bool on = world.Active(std::string(STORE) + "/Tab/" + tab + "/On") != nullptr;
            // A mark that disagrees with its content fails the test here, while the returned text
            // follows the content alone.
            EXPECT_EQ(content, on) << tab << ": content and tab mark disagree";
            if (content) shown += tab;
        }
        return shown;
    }
    // Gives a slot number that fits Slot(); callers assert it is at least 1 before building a path
    // from it.
    int StoreIndex(const char* id) const { return Panel_Store::getCharacterStoreIndex(id); }

    ScreenTestWorld world;
    // The test's copy of what the server knows. Tests change it and send it whole through
    // AccountMessage, so fields left alone keep their earlier values.
    AccountState account;
};

// The same, in English.
class StoreScreensEnglish : protected InEnglish, public StoreScreens {};

}  // namespace

TEST_F(StoreScreens, TabsFollowTheOpenerAndTheTabButtons) {
    world.Click("Panel_Topbar/Top/Coin/Btn_Add");
    ASSERT_NE(world.Active(STORE), nullptr);
    EXPECT_EQ(ShownTab(), "Coin") << "the top bar's coin button opens the coin tab";
    world.Click(std::string(STORE) + "/Tab/Character/Off");
    EXPECT_EQ(ShownTab(), "Character");
    {
        // The capture lives only in this block and starts after the Character click, so the lines
        // found come from the switch to Gem. A chosen tab is logged with "On" after the comma,
        // another one with nothing.
        Engine::LogCapture log;
        world.Click(std::string(STORE) + "/Tab/Gem/Off");
        EXPECT_TRUE(log.Has("Panel_Store::ChangeTab Gem"));
        EXPECT_TRUE(log.Has("Panel_Store::key=Gem, On"));
        EXPECT_TRUE(log.Has("Panel_Store::key=Coin, "));
    }
    EXPECT_EQ(ShownTab(), "Gem");

    // A tab name that matches no tab hides every content.
    auto* store = world.Get<Panel_Store>(STORE);
    ASSERT_NE(store, nullptr);
    // Called directly because the tab buttons only pass real tab names.
    store->ChangeTab("Dice");
    EXPECT_EQ(ShownTab(), "");

    // The main menu's store button opens the character tab; the exit destroys the store.
    world.Click(std::string(STORE) + "/Btn_Exit");
    // Exists is asked rather than Active, since a store that was merely hidden would also give a
    // null Active.
    EXPECT_FALSE(world.Exists(STORE));
    world.Click("Panel_MainUI/Contents/Bottom/Btns/Btn_Shop");
    EXPECT_EQ(ShownTab(), "Character");
    world.Click("Panel_Topbar/Top/Gem/Btn_Add");
    EXPECT_EQ(ShownTab(), "Character") << "an open store is returned as it is";
}

TEST_F(StoreScreens, SoldMarksFollowTheInventory) {
    world.Click("Panel_MainUI/Contents/Bottom/Btns/Btn_Shop");
    ASSERT_NE(world.Active(STORE), nullptr);
    const int kong = StoreIndex("Kong001");
    // Without this, a store that does not sell Kong001 would pass the loop below with no sold slot
    // ever examined.
    ASSERT_GE(kong, 1);
    for (int n = 1; n <= Panel_Store::CHARACTER_SLOTS; ++n) {
        const auto id = Panel_Store::getCharacterIdByStoreIdx(n);
        ASSERT_TRUE(id.has_value()) << n;
        // Only Kong001 counts as owned although the account also holds Tiki001, so the loop relies
        // on Tiki001 not being on sale; its slot would be marked sold and fail here.
        const bool owned = *id == "Kong001";
        EXPECT_EQ(world.Active(Slot("Character", n, "Sold")) != nullptr, owned) << *id;
        EXPECT_EQ(world.Active(Slot("Character", n, "Btn_buy")) != nullptr, !owned) << *id;
        // Each slot shows the character sold there, from the table.
        const auto& info = Velmor::TableManager::Instance().CharacterInfos().at(*id);
        EXPECT_EQ(world.LabelText(Slot("Character", n, "Label_name")), info.Name);
        EXPECT_EQ(world.Must<Engine::UISprite>(Slot("Character", n, "Icon")).spriteName(), info.Sprite);
    }
    EXPECT_FALSE(Panel_Store::isSoldCharacter("Pepe001"));
    EXPECT_TRUE(Panel_Store::isSoldCharacter("Kong001"));
    // One past the last slot in use: the index has no character and gives an empty optional
    // instead of a neighbour's id.
    EXPECT_FALSE(Panel_Store::getCharacterIdByStoreIdx(6).has_value());
}

TEST_F(StoreScreens, EachBuyButtonSendsItsProductAndNothingElseChanges) {
    world.Click("Panel_Topbar/Top/Coin/Btn_Add");
    // A null product means the slot sells a character, whose id is looked up from the slot number
    // and is itself the product id.
    struct Case {
        const char* tab;
        int slot;
        const char* cmd;
        const char* product;
    };
    const Case cases[] = {
        {"Coin", 1, "buy_coin", "cs1"},   {"Coin", 4, "buy_coin", "cs4"},     {"Gem", 1, "buy_gem", "j1.m"},
        {"Gem", 4, "buy_gem", "j4.m"},    {"Character", 1, "buy_character", nullptr},
        {"Character", 5, "buy_character", nullptr},
    };
    for (const Case& c : cases) {
        world.Click(std::string(STORE) + "/Tab/" + c.tab + "/Off");
        // Counted after the tab click, so the one extra message must come from the buy button.
        const std::size_t before = world.SentCount();
        world.Click(Slot(c.tab, c.slot, "Btn_buy"));
        // Fatal, because LastSent would otherwise return an older message and the checks below
        // would judge the wrong one.
        ASSERT_EQ(world.SentCount(), before + 1) << c.tab << c.slot;
        const auto sent = world.LastSent();
        EXPECT_EQ(sent.at("cmd").as_string(), c.cmd);
        // An empty slot yields "?", so the comparison fails with a readable text instead of
        // throwing on the empty optional.
        const std::string product =
            c.product != nullptr ? c.product : Panel_Store::getCharacterIdByStoreIdx(c.slot).value_or("?");
        EXPECT_EQ(sent.at("product_id").as_string(), product);
        EXPECT_EQ(sent.size(), 2u) << "cmd and product_id only";
    }
    // Nothing changed locally: the balances wait for the server.
    EXPECT_EQ(world.LabelText("Panel_Topbar/Top/Coin/Label"), "5,000");
    EXPECT_EQ(world.LabelText("Panel_Topbar/Top/Gem/Label"), "50");
}

TEST_F(StoreScreens, AccountUpdateAfterAPurchaseRefreshesStoreAndTopBar) {
    world.Click("Panel_MainUI/Contents/Bottom/Btns/Btn_Shop");
    const int pepe = StoreIndex("Pepe001");
    ASSERT_GE(pepe, 1);
    world.Click(Slot("Character", pepe, "Btn_buy"));
    EXPECT_EQ(world.LastSent().at("product_id").as_string(), "Pepe001");
    EXPECT_EQ(world.Active(Slot("Character", pepe, "Sold")), nullptr) << "not sold before the server says so";

    // The main menu shows its character again from the account on every update: blanked here,
    // its name comes back with the purchase's answer.
    world.Must<Engine::UILabel>("Panel_MainUI/Contents/Center/CharInfo/Label_CharName").SetText("");
    account.coin = 2000;
    // Appended to the list, so Tiki001 and Kong001 stay owned; the inventory in the message is the
    // full one, not just the new purchase.
    account.characters.push_back({"Pepe001", 1});
    world.Receive(AccountMessage(account));
    EXPECT_NE(world.Active(Slot("Character", pepe, "Sold")), nullptr);
    EXPECT_EQ(world.Active(Slot("Character", pepe, "Btn_buy")), nullptr);
    EXPECT_EQ(world.LabelText("Panel_Topbar/Top/Coin/Label"), "2,000") << "a falling balance shows at once";
    EXPECT_EQ(world.LabelText("Panel_MainUI/Contents/Center/CharInfo/Label_CharName"), "티키");

    // Gems bought: the top bar plays its effect, then shows the new balance.
    world.Click(std::string(STORE) + "/Tab/Gem/Off");
    world.Click(Slot("Gem", 2, "Btn_buy"));
    // From 50 to 105 is a rise, which takes the effect path; the fall from 5000 to 2000 coins
    // above was shown without any frame passing.
    account.gem = 105;
    world.Receive(AccountMessage(account));
    EXPECT_NE(world.Active("Panel_Topbar/Top/Fx_Gem"), nullptr);
    EXPECT_EQ(world.LabelText("Panel_Topbar/Top/Gem/Label"), "50");
    // Just over a second of engine time carries the effect past its end, when the label takes the
    // new number.
    world.engine.Advance(1.05);
    EXPECT_EQ(world.LabelText("Panel_Topbar/Top/Gem/Label"), "105");
    EXPECT_NE(world.Active(STORE), nullptr) << "the store stays open";

    // After the store is gone, an account update reaches nobody that is dead.
    world.Click(std::string(STORE) + "/Btn_Exit");
    // The update must neither touch the destroyed store nor bring it back.
    world.Receive(AccountMessage(account));
    EXPECT_FALSE(world.Exists(STORE));
}

// InEnglish is the first base, so it is constructed before the world that StoreScreens holds and
// destroyed after it.
TEST_F(StoreScreensEnglish, RefusedPurchaseShowsTheReasonText) {
    world.Click("Panel_Topbar/Top/Coin/Btn_Add");
    world.Click(Slot("Coin", 4, "Btn_buy"));
    world.Receive(R"({"cmd":"error","result":"-1","reason":"8"})");
    ASSERT_NE(world.Active("Panel_CommonPopup"), nullptr);
    const std::string text = Velmor::TableManager::Instance().GetString("PacketReason_LackOfGem");
    // An undefined key gives this placeholder; without the check, popup and expectation could both
    // hold it and still match.
    EXPECT_NE(text, "Not Defined String") << "the strings table has the reason";
    EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Label"), text);
    EXPECT_EQ(world.LabelText("Panel_CommonPopup/Contents/Title/Label"), "Error");
    world.Click("Panel_CommonPopup/Contents/Btn_ok");
    EXPECT_FALSE(world.Exists("Panel_CommonPopup"));
    EXPECT_NE(world.Active(STORE), nullptr);
    EXPECT_EQ(world.LabelText("Panel_Topbar/Top/Gem/Label"), "50");
}

namespace {

// Replaces the parent's SetUp without calling it. The main character Tiki001 sits second of three,
// so a list that put the main one first would be noticed.
class CharacterScreens : public StoreScreens {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.ready);
        account.characters = {{"Dodo001", 2}, {"Tiki001", 3}, {"Pepe001", 1}};
        SignInWith(world, account);
        world.Click("Panel_MainUI/Contents/Bottom/Btns/Btn_Character");
        ASSERT_NE(world.Active("Panel_Character"), nullptr);
    }
    // Reads the entries from the grid in child order; no grid gives an empty list. The pointers
    // belong to the scene, so fetch them again after an account update. Children already marked
    // for destruction are skipped, or a rebuilt list could show old and new entries together.
    std::vector<Velmor::slot_Character*> Entries() const {
        std::vector<Velmor::slot_Character*> out;
        auto* grid = world.Get<Engine::UIGrid>("Panel_Character/Contents/Inventory/Cardbox/Scroll View/Grid");
        if (grid == nullptr) return out;
        for (Engine::Transform* child : grid->transform()->children())
            if (!child->gameObject()->IsBeingDestroyed())
                if (auto* slot = child->gameObject()->GetComponent<Velmor::slot_Character>()) out.push_back(slot);
        return out;
    }
    // The entries as "id*" for the main one, in order.
    std::string Listed() const {
        // Three entries with the second one on give "Dodo001 Tiki001* Pepe001", so one comparison
        // covers order, ownership and the main mark. An entry without a toggle counts as not main.
        std::string s;
        for (auto* e : Entries()) {
            s += (s.empty() ? "" : " ") + e->charId;
            if (e->mainToggle != nullptr && e->mainToggle->value()) s += "*";
        }
        return s;
    }
};

}  // namespace

TEST_F(CharacterScreens, ListsOwnedCharactersAndChangesTheMainOne) {
    EXPECT_EQ(Listed(), "Dodo001 Tiki001* Pepe001");
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_NE(entries[0]->la_CharName, nullptr);
    EXPECT_EQ(entries[0]->la_CharName->text(), "도도");
    ASSERT_NE(entries[2]->sp_CharIcon, nullptr);
    EXPECT_EQ(entries[2]->sp_CharIcon->spriteName(), "char_pepe");

    const std::size_t before = world.SentCount();
    // Each entry's object carries its character id as its name, which is why the path ends in one.
    world.Click("Panel_Character/Contents/Inventory/Cardbox/Scroll View/Grid/Pepe001");
    ASSERT_EQ(world.SentCount(), before + 1) << "one request and nothing else";
    EXPECT_EQ(world.LastSent().at("cmd").as_string(), "change_main_character");
    EXPECT_EQ(world.LastSent().at("char_id").as_string(), "Pepe001");

    // The server's answer moves the mark and the main menu follows.
    account.mainCharacter = "Pepe001";
    world.Receive(AccountMessage(account));
    EXPECT_EQ(Listed(), "Dodo001 Tiki001 Pepe001*");
    EXPECT_EQ(world.LabelText("Panel_MainUI/Contents/Center/CharInfo/Label_CharName"), "페페");
    EXPECT_EQ(world.LabelText("Panel_MainUI/Contents/Center/CharInfo/Progress_exp/Label_level"), "LV.1");
    EXPECT_EQ(world.Must<Engine::UISprite>("Panel_MainUI/Contents/Center/CharInfo/Star").spriteName(), "Star_2");

    world.Click("Panel_Character/Contents/Common/Btn_Exit");
    EXPECT_FALSE(world.Exists("Panel_Character"));
}

TEST_F(CharacterScreens, CharacterMissingFromTheTableIsSkipped) {
    account.characters.push_back({"Ghost001", 1});
    // Must exist before the message arrives, since the skipped character is logged while the
    // update is handled. The three known entries and the main mark stay as they were.
    Engine::LogCapture log;
    world.Receive(AccountMessage(account));
    EXPECT_EQ(Listed(), "Dodo001 Tiki001* Pepe001");
    EXPECT_TRUE(log.Has("Panel_Character: character Ghost001 is not in the character table"));
}
