// The shared vocabulary: wire values, enumerator names and string-table keys, command names.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

#include "core/PacketNames.h"
#include "core/Action.h"
#include "core/ActionTarget.h"
#include "core/AuthType.h"
#include "core/BuildingLevel.h"
#include "core/CardCode.h"
#include "core/CardPopupType.h"
#include "core/CardSelect.h"
#include "core/EAction.h"
#include "core/eBankruptReason.h"
#include "core/eGameResult.h"
#include "core/eImageNotice.h"
#include "core/eServerType.h"
#include "core/GamePhase.h"
#include "core/GameReady.h"
#include "core/GameState.h"
#include "core/ItemCategory.h"
#include "core/JailSolution.h"
#include "core/PacketReason.h"
#include "core/PacketResult.h"
#include "core/PlayerColor.h"
#include "core/PrintType.h"
#include "core/Relatives.h"
#include "core/RoomState.h"
#include "core/SoundType.h"
#include "core/TilePosType.h"
#include "core/TileSelectType.h"
#include "core/TileType.h"
#include "core/UILayer.h"
#include "core/UILocation.h"
#include "core/UserAction.h"
#include "core/VictoryCount.h"

using namespace Velmor;

namespace {

// One expected enumerator. The tables below are lists of these written out by hand, and
// ExpectVocabulary checks the enum against them in both directions. Because the numbers are
// literals and not read from the enum, reordering its enumerators shows up as a failure. The views
// point at string literals, so nothing has to own the text.
struct Row {
    std::string_view name;
    std::int32_t value;
};

// Every enumerator of E has exactly this name and value, both ways, and no others exist.
template <class E>
void ExpectVocabulary(std::string_view typeName, std::initializer_list<Row> rows) {
    // Every enum goes through the same checks below, so the trace is what tells a reader which
    // type failed.
    SCOPED_TRACE(std::string(typeName));
    EXPECT_EQ(EnumTypeName<E>(), typeName);
    // The loop visits just the listed rows, so an enumerator missing from the table would go
    // unseen there. This count catches it.
    EXPECT_EQ(EnumCount<E>(), rows.size());
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name));
        const auto parsed = ParseEnum<E>(row.name);
        // The next lines dereference the optional, so a missing name has to stop here. ASSERT
        // returns from this helper alone: the remaining rows of this enum are skipped, but the
        // calling test goes on to the next enum.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(ToInt(*parsed), row.value);
        // The reverse direction, starting from the number: 17 cast to Action must give
        // "VactionBuy".
        EXPECT_EQ(EnumName(static_cast<E>(row.value)), row.name);
        // String-table keys are the type name, an underscore and the enumerator name, so
        // PacketReason and NOT_JAIL give "PacketReason_NOT_JAIL". Renaming either part changes the
        // key that has to be in the tables.
        EXPECT_EQ(EnumKey(*parsed), std::string(typeName) + "_" + std::string(row.name));
        // Compares two optionals. parsed holds a value at this point, so an empty result from
        // EnumFromInt fails too.
        EXPECT_EQ(EnumFromInt<E>(row.value), parsed);
    }
}

}  // namespace

// A change to one of these enums needs the same change in its table here. The same word can have
// different numbers in different enums (Sell is 2 in Action and 7 in UserAction), so a bare number
// means nothing without its type.
TEST(Vocabulary, EveryEnumeratorHasItsWireValueAndName) {
    ExpectVocabulary<AuthType>("AuthType", {
        {"Facebook", 0}, {"Guest", 1}
    });
    // Real actions run from 0 to 30 without a gap, which makes MAX, 31, their count. An action
    // inserted before MAX shifts it and every value after the insertion, so those rows must move
    // as well.
    ExpectVocabulary<Action>("Action", {
        {"None", -1}, {"Move", 0}, {"Buy", 1}, {"Sell", 2}, {"Pay", 3}, {"LackOfMarble", 4},
        {"Upgrade", 5}, {"AskUsingItem", 6}, {"UseItem", 7}, {"Takeover", 8}, {"Jail", 9},
        {"WorldTour", 10}, {"Card", 11}, {"Print", 12}, {"COLLECT_ITEM", 13}, {"OLYMPIC",
        14}, {"Auction", 15}, {"AuctionTime", 16}, {"VactionBuy", 17}, {"LandEvent", 18},
        {"EnterJail", 19}, {"EnterCruise", 20}, {"Loan", 21}, {"LandSell", 22}, {"Bankrupt",
        23}, {"Result", 24}, {"TileInfo", 25}, {"PlayerInfo", 26}, {"EnterStartCell", 27},
        {"TurnDice", 28}, {"OrderDice", 29}, {"LoadingComplete", 30}, {"MAX", 31}
    });
    ExpectVocabulary<ActionTarget>("ActionTarget", {
        {"None", -1}, {"Owner", 0}, {"Team", 1}, {"Every", 2}
    });
    // The values come in blocks with gaps: 0 to 1, 100 to 104, 300 to 306 and 600 to 620. Max is
    // therefore one past ERROR and no count: the table has 36 rows while Max is 620.
    // LoadingComplete and Print also exist in Action, there as 30 and 12, so the two enums can't
    // be cast into each other.
    ExpectVocabulary<EAction>("EAction", {
        {"None", -1}, {"LoadingComplete", 0}, {"Print", 1}, {"EnterType", 100},
        {"EnterCruise", 101}, {"EnterJail", 102}, {"EnterCard", 103}, {"EnterStart", 104},
        {"AskType", 300}, {"AskOrder", 301}, {"AskTakeOver", 302}, {"AskUsingItem", 303},
        {"AskLandUpgrade", 304}, {"AskBuyBuilding", 305}, {"AskAuction", 306}, {"EndType",
        600}, {"TakeOverEnd", 601}, {"LandEventEnd", 602}, {"TurnDiceEnd", 603},
        {"LackOfMarbleEnd", 604}, {"OrderDiceEnd", 605}, {"OrderComplete", 606}, {"BuyEnd",
        607}, {"MoveEnd", 608}, {"PaymentEnd", 609}, {"JailDiceEnd", 610}, {"JailCardEnd",
        611}, {"OlympicEnd", 612}, {"JailMarbleEnd", 613}, {"CollectCardEnd", 614},
        {"AuctionEnd", 615}, {"ResultEnd", 616}, {"BuyLandEnd", 617}, {"BankruptEnd", 618},
        {"ERROR", 619}, {"Max", 620}
    });
    ExpectVocabulary<UserAction>("UserAction", {
        {"OK", 0}, {"Cancel", 1}, {"Call", 2}, {"GiveUp", 3}, {"UpPrice", 4}, {"DownPrice",
        5}, {"Loan", 6}, {"Sell", 7}, {"Bankrupt", 8}, {"UsePassiveCard", 9}, {"Max", 10}
    });
    ExpectVocabulary<GamePhase>("GamePhase", {
        {"None", -1}, {"Ready", 0}, {"Ordering", 1}, {"Play", 2}, {"Pause", 3}, {"Result",
        4}
    });
    ExpectVocabulary<GameReady>("GameReady", {
        {"Init", 0}, {"Set", 1}
    });
    ExpectVocabulary<RoomState>("RoomState", {
        {"READY", 0}, {"PLAYING", 1}, {"END", 2}
    });
    // These names carry their own prefix, and EnumKey still puts the type name in front, giving
    // "GameState_GState_None".
    ExpectVocabulary<GameState>("GameState", {
        {"GState_None", 0}, {"GState_Robby", 1}, {"GState_Ready", 2}, {"GState_Sun", 3},
        {"GState_MyTurn", 4}, {"GState_OtherTurn", 5}, {"GState_Result", 6},
        {"GState_Auction", 7}, {"GState_AuctionEnd", 8}, {"GState_Max", 9}
    });
    // Monopoly_Color is 2 here but 3 in VictoryCount, and the vacation entry is spelled
    // differently in the two enums. Neither the number nor the name can be carried from one to the
    // other.
    ExpectVocabulary<eGameResult>("eGameResult", {
        {"None", -1}, {"Bankrupt", 0}, {"Monopoly_Vaction", 1}, {"Monopoly_Color", 2},
        {"Max", 3}
    });
    // Neither 0 nor 2 is an enumerator, so a zero-initialised VictoryCount has no name.
    ExpectVocabulary<VictoryCount>("VictoryCount", {
        {"Monopoly_Vacation", 1}, {"Monopoly_Color", 3}
    });
    ExpectVocabulary<eBankruptReason>("eBankruptReason", {
        {"NONE", 0}, {"LACK_OF_MARBLE", 1}, {"EXIT_ROOM", 2}
    });
    ExpectVocabulary<PlayerColor>("PlayerColor", {
        {"Pink", 0}, {"Blue", 1}, {"Green", 2}, {"Yellow", 3}, {"Team_Pink", 4},
        {"Team_Blue", 5}, {"Gray", 6}
    });
    ExpectVocabulary<TileType>("TileType", {
        {"TileType_None", 0}, {"TileType_Start", 1}, {"TileType_Land", 2},
        {"TileType_VacationSpot", 3}, {"TileType_CruiseTravel", 4}, {"TileType_Jail", 5},
        {"TileType_FinancialAid", 6}, {"TileType_FortuneCard", 7}, {"TileType_LawSuit", 8},
        {"TileType_Tax", 9}, {"TileType_Event", 10}, {"TileType_GoToStart", 11},
        {"TileType_ForcedExchange", 12}, {"TileType_ForcedSale", 13}, {"TileType_Olympics",
        14}, {"TileType_EarthQuake", 15}
    });
    // The prefix here is TileSelect_ and not the full type name, so a key reads
    // "TileSelectType_TileSelect_None".
    ExpectVocabulary<TileSelectType>("TileSelectType", {
        {"TileSelect_None", 0}, {"TileSelect_TileInfo", 1}, {"TileSelect_CruiseTravel", 2},
        {"TileSelect_Olympic", 3}, {"TileSelect_Auction", 4}
    });
    // Bottom comes before top on the left side here, while UILocation has LeftTop as 1 and
    // LeftBottom as 2. A cast between the two would swap those corners.
    ExpectVocabulary<TilePosType>("TilePosType", {
        {"TilePosType_None", 0}, {"TilePosType_LeftBottom", 1}, {"TilePosType_LeftTop", 2},
        {"TilePosType_RightTop", 3}, {"TilePosType_RightBottom", 4}
    });
    // EMPTY is -1 because 0 is already a level, LAND. Buildings take 1 to 3 and landmarks 4 to 6,
    // so a higher number is a later stage in the list.
    ExpectVocabulary<BuildingLevel>("BuildingLevel", {
        {"EMPTY", -1}, {"LAND", 0}, {"BUILDING_A", 1}, {"BUILDING_B", 2}, {"BUILDING_C", 3},
        {"LANDMARK_A", 4}, {"LANDMARK_B", 5}, {"LANDMARK_C", 6}, {"MAX", 7}
    });
    // EMPTY is 0 in this enum but -1 in BuildingLevel and CardCode, so code can't test for it with
    // one shared number.
    ExpectVocabulary<JailSolution>("JailSolution", {
        {"EMPTY", 0}, {"DICE", 1}, {"USING_MARBLE", 2}, {"USING_ITEM", 3}
    });
    // Nineteen cards, 0 to 18, next to EMPTY. The content tests look up a card record by each of
    // these names, leading underscores included, so a new code also needs a row in the card table.
    ExpectVocabulary<CardCode>("CardCode", {
        {"EMPTY", -1}, {"Worldtravel", 0}, {"Olympic", 1}, {"Gostart", 2}, {"Gojail", 3},
        {"Tollexemption", 4}, {"Tollhalf", 5}, {"Escape", 6}, {"__Swop", 7}, {"__Sale", 8},
        {"__Gamble", 9}, {"__Doubletoll", 10}, {"__Donate", 11}, {"__Help", 12},
        {"__Olympichelp", 13}, {"__Lotto", 14}, {"__Magicbuild", 15}, {"__Reflect", 16},
        {"__Defense", 17}, {"__Gogobless", 18}
    });
    // None comes last here, as it does in ItemCategory, and not at -1. A zero value therefore
    // means Collect.
    ExpectVocabulary<CardPopupType>("CardPopupType", {
        {"Collect", 0}, {"Use", 1}, {"None", 2}
    });
    ExpectVocabulary<CardSelect>("CardSelect", {
        {"Drop", 0}, {"Keep", 1}, {"OK", 2}
    });
    ExpectVocabulary<ItemCategory>("ItemCategory", {
        {"Character", 0}, {"Dice", 1}, {"Equipment_1", 2}, {"Equipment_2", 3},
        {"Equipment_3", 4}, {"Equipment_4", 5}, {"None", 6}
    });
    ExpectVocabulary<eImageNotice>("eImageNotice", {
        {"Turn", 0}, {"Olympic", 1}, {"Trap", 2}, {"GogoRun", 3}, {"StartPoint", 4},
        {"DoubleTurn", 5}, {"PayTollexemption", 6}, {"PayTollhalf", 7}
    });
    // The last entry is spelled Max, while Action and BuildingLevel have MAX. Name lookup is
    // case-sensitive by default, so the spelling matters.
    ExpectVocabulary<PrintType>("PrintType", {
        {"NONE", 0}, {"BUILD_UPGRADE", 1}, {"BUILD_SALE", 2}, {"OLYMPIC_OPEN", 3},
        {"WORLD_TRAVEL", 4}, {"JAIL", 5}, {"MY_TURN", 6}, {"ABILITY_ESCAPE", 7},
        {"ABILITY_TOLLFEE", 8}, {"ABILITY_GAMBLE", 9}, {"ABILITY_CARD", 10},
        {"ABILITY_BUILD", 11}, {"ABILITY_ACCURACY", 12}, {"ABILITY_TAKEOVER", 13},
        {"EMPTY_LAND_TO_OLYMPICS", 14}, {"EMPTY_LAND_TO_AUCTION", 15}, {"NOT_FINISH", 16},
        {"FULL_BUILDING", 17}, {"LACK_OF_MARBEL_TO_UPGRADELAND", 18},
        {"LACK_OF_MARBEL_TO_TAKEOVER", 19}, {"BANKRUPT", 20}, {"Max", 21}
    });
    ExpectVocabulary<UILayer>("UILayer", {
        {"FullUI", -1}, {"HUD", 0}, {"Center", 1}, {"Dialog", 2}, {"Popup", 3}, {"Alert", 4}
    });
    ExpectVocabulary<UILocation>("UILocation", {
        {"Center", 0}, {"LeftTop", 1}, {"LeftBottom", 2}, {"RightTop", 3}, {"RightBottom",
        4}
    });
    ExpectVocabulary<Relatives>("Relatives", {
        {"Center", 0}, {"Right", 1}, {"Left", 2}, {"Top", 3}, {"Bottom", 4}
    });
    ExpectVocabulary<SoundType>("SoundType", {
        {"ONE", 0}, {"LOOP", 1}
    });
    // Success is 1 and failure is -1. Zero is neither, so a result can't be tested as if 0 meant
    // success.
    ExpectVocabulary<PacketResult>("PacketResult", {
        {"FAILED", -1}, {"SUCCESS", 1}
    });
    // These numbers end up in string-table keys such as "FailPacket_req_jail__6". A new reason
    // needs its texts in both language tables, and a reason numbered 13 would also break the
    // undefined-value check further down.
    ExpectVocabulary<PacketReason>("PacketReason", {
        {"Unknown", 0}, {"NOT_EXIST_ACCOUNT", 1}, {"EXIST_NICKNAME", 2},
        {"EXIST_LOBBY_SESSION", 3}, {"EMPTY_LOBBY_SESSION", 4}, {"NOT_EXIST_ROOM", 5},
        {"NOT_JAIL", 6}, {"LackOfMarble", 7}, {"LackOfGem", 8}, {"LackOfCoin", 9},
        {"EXIST_CHARACTER", 10}, {"NOT_HAVE_CHARACTER", 11}, {"DUPLICATE_LOGIN", 12}
    });
    ExpectVocabulary<eServerType>("eServerType", {
        {"VELMOR", 0}, {"LOCAL", 1}, {"DEV", 2}
    });
}

// Names double as text for lookups and keys, so tidying a spelling or stripping underscores would
// break whatever refers to the old text. The odd ones are pinned here one by one.
TEST(Vocabulary, IrregularNamesAreKeptVerbatim) {
    EXPECT_EQ(EnumName(Action::VactionBuy), "VactionBuy");
    EXPECT_EQ(EnumName(Action::COLLECT_ITEM), "COLLECT_ITEM");
    EXPECT_EQ(EnumName(eGameResult::Monopoly_Vaction), "Monopoly_Vaction");
    EXPECT_EQ(EnumName(VictoryCount::Monopoly_Vacation), "Monopoly_Vacation");
    EXPECT_EQ(EnumName(CardCode::__Swop), "__Swop");
    EXPECT_EQ(EnumKey(PrintType::LACK_OF_MARBEL_TO_UPGRADELAND), "PrintType_LACK_OF_MARBEL_TO_UPGRADELAND");
    EXPECT_EQ(EnumKey(PacketReason::DUPLICATE_LOGIN), "PacketReason_DUPLICATE_LOGIN");
    EXPECT_EQ(EnumKey(PacketReason::Unknown), "PacketReason_Unknown");
    EXPECT_EQ(ParseEnum<CardCode>("__Gogobless"), CardCode::__Gogobless);
}

TEST(Vocabulary, ValuesWithoutNameAndUnknownNames) {
    // A code the client does not know reads as its decimal text, never as a wrong name.
    EXPECT_EQ(EnumName(static_cast<PacketReason>(99)), "99");
    // The fallback keeps the minus sign, so the key is the type name, an underscore and "-3".
    EXPECT_EQ(EnumKey(static_cast<PacketReason>(-3)), "PacketReason_-3");
    // 13 is one past DUPLICATE_LOGIN, the highest reason.
    EXPECT_FALSE(IsDefined(static_cast<PacketReason>(13)));
    // 607 - 500 is 107, which falls in the gap between EnterStart (104) and AskType (300). A plain
    // check against the lowest and highest value, -1 to 620, would wrongly accept it.
    EXPECT_FALSE(EnumFromInt<EAction>(607 - 500).has_value());
    EXPECT_FALSE(ParseEnum<CardCode>("Swop").has_value());
    EXPECT_FALSE(ParseEnum<CardCode>("").has_value());
    // Names are exact unless asked otherwise ("ready_game" writes the ready flag in lower case).
    EXPECT_FALSE(ParseEnum<GameReady>("set").has_value());
    // The second argument turns on matching that ignores case.
    EXPECT_EQ(ParseEnum<GameReady>("set", true), GameReady::Set);
    EXPECT_EQ(ParseEnum<GameReady>("INIT", true), GameReady::Init);
    // Ignoring case still compares the whole name: "sets" is not accepted for Set.
    EXPECT_FALSE(ParseEnum<GameReady>("sets", true).has_value());
}

// A marker has the first number of its block, and the real actions of that block start one above
// it.
TEST(Vocabulary, EActionRangeMarkersAreValuesOfTheirOwn) {
    EXPECT_EQ(ToInt(EAction::EnterType), 100);
    EXPECT_EQ(ToInt(EAction::AskType), 300);
    EXPECT_EQ(ToInt(EAction::EndType), 600);
    for (auto marker : {EAction::EnterType, EAction::AskType, EAction::EndType}) EXPECT_TRUE(IsRangeMarker(marker));
    // Covers the direct neighbours of markers, such as EnterCruise at 101, and the outer ends None
    // and Max, so a test for "first in a block" or "not a real action" would not pass.
    for (auto real : {EAction::EnterCruise, EAction::AskOrder, EAction::TakeOverEnd, EAction::None, EAction::Max})
        EXPECT_FALSE(IsRangeMarker(real));
    // What "noti_action_end" carries for a finished move and a finished payment.
    EXPECT_EQ(std::to_string(ToInt(EAction::MoveEnd)), "608");
    EXPECT_EQ(std::to_string(ToInt(EAction::PaymentEnd)), "609");
}

TEST(Vocabulary, CommandNames) {
    // Pairs the constant from the header with the literal text it must hold.
    struct Name {
        std::string_view constant;
        std::string_view command;
    };
    // The text can't be derived from the constant's name: ReqTakeOver is "req_takeover" but
    // AckTakeOver is "ack_take_over", and AuctionNoti is "ack_auction". That is why each pair is
    // spelled out. The order of the rows has no effect.
    const Name names[] = {
        {PacketNames::Connected, "connected"},
        {PacketNames::ReqBuyLand, "req_buy_land"},
        {PacketNames::Error, "error"},
        {PacketNames::NotiBuyLandEnd, "noti_buy_land_end"},
        {PacketNames::Login, "login"},
        {PacketNames::PurchaseLand, "bct_buy_land"},
        {PacketNames::FacebookLogin, "facebook_login"},
        {PacketNames::ReqWorldTour, "req_world_tour"},
        {PacketNames::LoginBlocked, "loginblocked"},
        {PacketNames::AckWorldTour, "ack_world_tour"},
        {PacketNames::Signup, "signup"},
        {PacketNames::ReqTakeOver, "req_takeover"},
        {PacketNames::EnterLobby, "enterlobby"},
        {PacketNames::AckTakeOver, "ack_take_over"},
        {PacketNames::LeaveLobby, "leavelobby"},
        {PacketNames::NotiTakeOver, "bct_takeover"},
        {PacketNames::MakeRoom, "makeroom"},
        {PacketNames::ReqOlympic, "req_olympic"},
        {PacketNames::CreateRoom, "createroom"},
        {PacketNames::AckOlympic, "ack_olympic"},
        {PacketNames::UpdateRoom, "updateroom"},
        {PacketNames::NotiOlympic, "bct_olympic"},
        {PacketNames::GetRoomList, "getroomlist"},
        {PacketNames::ReqJail, "req_jail"},
        {PacketNames::JoinRoom, "joinroom"},
        {PacketNames::AckJail, "ack_jail"},
        {PacketNames::EnterRoom, "enterroom"},
        {PacketNames::ReqUsingCard, "req_using_card"},
        {PacketNames::ExitRoom, "exitroom"},
        {PacketNames::AckUsingCard, "ack_using_card"},
        {PacketNames::LeaveRoom, "leaveroom"},
        {PacketNames::ReqCollectCard, "req_collect_card"},
        {PacketNames::DeleteRoom, "deleteroom"},
        {PacketNames::AckCollectCard, "ack_collect_card"},
        {PacketNames::QuickJoin, "quickjoin"},
        {PacketNames::ReqLackOfMarble, "req_lackofmarble"},
        {PacketNames::ReqReady, "ready_game"},
        {PacketNames::AckLackOfMarble, "ack_lackofmarble"},
        {PacketNames::ReadyAll, "ready_all"},
        {PacketNames::AuctionBegin, "bct_auction_begin"},
        {PacketNames::NotiReady, "bct_noti_ready"},
        {PacketNames::ReqSelectAuctionLand, "req_select_auction_land"},
        {PacketNames::StartGame, "start_game"},
        {PacketNames::ReqAuction, "req_auction"},
        {PacketNames::EnterGame, "enter_game"},
        {PacketNames::AuctionNoti, "ack_auction"},
        {PacketNames::OrderStart, "bct_ordering_start"},
        {PacketNames::AuctionTime, "bct_auction_time"},
        {PacketNames::ReqOrderDice, "req_order_dice"},
        {PacketNames::AuctionEnd, "bct_auction_end"},
        {PacketNames::AckOrderDice, "ack_order_dice"},
        {PacketNames::AuctionGiveup, "bct_auction_giveup"},
        {PacketNames::OrderList, "bct_order_list"},
        {PacketNames::ServerLog, "serverlog"},
        {PacketNames::Turn, "bct_turn"},
        {PacketNames::BuyCoin, "buy_coin"},
        {PacketNames::Jail, "bct_jail"},
        {PacketNames::BuyGem, "buy_gem"},
        {PacketNames::WorldTour, "bct_worldtour"},
        {PacketNames::BuyCharacter, "buy_character"},
        {PacketNames::ReqTurnDice, "req_turn_dice"},
        {PacketNames::ChangeMainCharacter, "change_main_character"},
        {PacketNames::AckTurnDice, "bct_turn_dice"},
        {PacketNames::UpdateAccountInfo, "update_account_info"},
        {PacketNames::PlayerAction, "bct_action"},
        {PacketNames::NotiActionEnd, "noti_action_end"},
    };
    // The loop covers just the rows above, so a command added to ALL without a row is caught by
    // this count.
    EXPECT_EQ(std::size(names), PacketNames::ALL.size());
    for (const Name& n : names) EXPECT_EQ(n.constant, n.command);
    // The turn dice travel as a broadcast although the constant reads as an answer.
    EXPECT_EQ(PacketNames::AckTurnDice, "bct_turn_dice");
    // A set drops repeats, so equal sizes prove that no two entries of ALL share a command text.
    const std::set<std::string_view> distinct(PacketNames::ALL.begin(), PacketNames::ALL.end());
    EXPECT_EQ(distinct.size(), PacketNames::ALL.size());
}
