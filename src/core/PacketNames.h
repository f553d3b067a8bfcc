/*
 * Gives each command a compile-time string_view constant, so code that builds or compares a `cmd`
 * names a checked identifier instead of retyping the text. The texts are what travels in the
 * message, while the identifiers exist only in the C++ code, so renaming an identifier leaves the
 * protocol unchanged and editing a text alters it. ALL gathers the same 66 views into one array
 * for code that must go through the whole set.
 */
#pragma once
// The command names: every message carries one of these in its `cmd` member.
// Prefixes: "req_" a request of the local player, "ack_" the server's answer to a request,
// "bct_" a broadcast to the whole room, "noti_" a notice sent without expecting an answer.
// AckTurnDice holds a broadcast name ("bct_turn_dice").
#include <array>
#include <string_view>

namespace Velmor {

// Serves purely as a scope for constants: with its constructor deleted and the type final, it can
// be neither instantiated nor derived from.
struct PacketNames final {
    PacketNames() = delete;

    // Static constexpr members are implicitly inline, so many source files can include this header
    // without a separate definition. Each view points at a string literal, which lives for the
    // whole run, so copies of a view never dangle. Comparison is by exact characters, case
    // included: "Connected" does not equal "connected".
    static constexpr std::string_view Connected            = "connected";
    static constexpr std::string_view Error                = "error";
    static constexpr std::string_view Login                = "login";
    static constexpr std::string_view FacebookLogin        = "facebook_login";
    static constexpr std::string_view LoginBlocked         = "loginblocked";
    static constexpr std::string_view Signup               = "signup";
    static constexpr std::string_view EnterLobby           = "enterlobby";
    static constexpr std::string_view LeaveLobby           = "leavelobby";
    // MakeRoom and CreateRoom are distinct commands with distinct texts, as are ExitRoom and
    // LeaveRoom below, so neither of a pair matches the other in a comparison.
    static constexpr std::string_view MakeRoom             = "makeroom";
    static constexpr std::string_view CreateRoom           = "createroom";
    static constexpr std::string_view UpdateRoom           = "updateroom";
    static constexpr std::string_view GetRoomList          = "getroomlist";
    static constexpr std::string_view JoinRoom             = "joinroom";
    static constexpr std::string_view EnterRoom            = "enterroom";
    static constexpr std::string_view ExitRoom             = "exitroom";
    static constexpr std::string_view LeaveRoom            = "leaveroom";
    static constexpr std::string_view DeleteRoom           = "deleteroom";
    static constexpr std::string_view QuickJoin            = "quickjoin";
    // The text has no "req_" in spite of the identifier, so a test on the prefix would not class
    // it as a request.
    static constexpr std::string_view ReqReady             = "ready_game";
    static constexpr std::string_view ReadyAll             = "ready_all";
    static constexpr std::string_view NotiReady            = "bct_noti_ready";
    static constexpr std::string_view StartGame            = "start_game";
    static constexpr std::string_view EnterGame            = "enter_game";
    static constexpr std::string_view OrderStart           = "bct_ordering_start";
    static constexpr std::string_view ReqOrderDice         = "req_order_dice";
    static constexpr std::string_view AckOrderDice         = "ack_order_dice";
    static constexpr std::string_view OrderList            = "bct_order_list";
    static constexpr std::string_view Turn                 = "bct_turn";
    static constexpr std::string_view Jail                 = "bct_jail";
    // Written "worldtour" here but "world_tour" in the request and answer below, so the three
    // texts cannot be derived from one another by swapping the prefix.
    static constexpr std::string_view WorldTour            = "bct_worldtour";
    static constexpr std::string_view ReqTurnDice          = "req_turn_dice";
    static constexpr std::string_view AckTurnDice          = "bct_turn_dice";
    static constexpr std::string_view PlayerAction         = "bct_action";
    static constexpr std::string_view ReqBuyLand           = "req_buy_land";
    static constexpr std::string_view NotiBuyLandEnd       = "noti_buy_land_end";
    static constexpr std::string_view PurchaseLand         = "bct_buy_land";
    static constexpr std::string_view ReqWorldTour         = "req_world_tour";
    static constexpr std::string_view AckWorldTour         = "ack_world_tour";
    static constexpr std::string_view ReqTakeOver          = "req_takeover";
    // Spelt "take_over", while the request and the broadcast use "takeover": turning
    // "req_takeover" into "ack_takeover" gives a text that equals no constant here.
    static constexpr std::string_view AckTakeOver          = "ack_take_over";
    // The identifier says Noti but the text starts with "bct_", as with NotiReady and NotiOlympic;
    // NotiBuyLandEnd and NotiActionEnd do carry "noti_".
    static constexpr std::string_view NotiTakeOver         = "bct_takeover";
    static constexpr std::string_view ReqOlympic           = "req_olympic";
    static constexpr std::string_view AckOlympic           = "ack_olympic";
    static constexpr std::string_view NotiOlympic          = "bct_olympic";
    static constexpr std::string_view ReqJail              = "req_jail";
    static constexpr std::string_view AckJail              = "ack_jail";
    static constexpr std::string_view ReqUsingCard         = "req_using_card";
    static constexpr std::string_view AckUsingCard         = "ack_using_card";
    static constexpr std::string_view ReqCollectCard       = "req_collect_card";
    static constexpr std::string_view AckCollectCard       = "ack_collect_card";
    static constexpr std::string_view ReqLackOfMarble      = "req_lackofmarble";
    static constexpr std::string_view AckLackOfMarble      = "ack_lackofmarble";
    static constexpr std::string_view AuctionBegin         = "bct_auction_begin";
    static constexpr std::string_view ReqSelectAuctionLand = "req_select_auction_land";
    static constexpr std::string_view ReqAuction           = "req_auction";
    // Carries the answer prefix, matching "req_auction" above, whereas AuctionBegin, AuctionTime,
    // AuctionEnd and AuctionGiveup are "bct_" texts.
    static constexpr std::string_view AuctionNoti          = "ack_auction";
    static constexpr std::string_view AuctionTime          = "bct_auction_time";
    static constexpr std::string_view AuctionEnd           = "bct_auction_end";
    static constexpr std::string_view AuctionGiveup        = "bct_auction_giveup";
    // From here to UpdateAccountInfo the texts have no prefix, so their role cannot be read from
    // the name.
    static constexpr std::string_view ServerLog            = "serverlog";
    static constexpr std::string_view BuyCoin              = "buy_coin";
    static constexpr std::string_view BuyGem               = "buy_gem";
    static constexpr std::string_view BuyCharacter         = "buy_character";
    static constexpr std::string_view ChangeMainCharacter  = "change_main_character";
    static constexpr std::string_view UpdateAccountInfo    = "update_account_info";
    // ALL below is written out by hand and takes its length from its initialisers, so a constant
    // added here but not there still compiles and is simply absent from any loop over ALL.
    static constexpr std::string_view NotiActionEnd        = "noti_action_end";

    // Every command name, in the order above.
    static constexpr std::array ALL{
        Connected,
        Error,
        Login,
        FacebookLogin,
        LoginBlocked,
        Signup,
        EnterLobby,
        LeaveLobby,
        MakeRoom,
        CreateRoom,
        UpdateRoom,
        GetRoomList,
        JoinRoom,
        EnterRoom,
        ExitRoom,
        LeaveRoom,
        DeleteRoom,
        QuickJoin,
        ReqReady,
        ReadyAll,
        NotiReady,
        StartGame,
        EnterGame,
        OrderStart,
        ReqOrderDice,
        AckOrderDice,
        OrderList,
        Turn,
        Jail,
        WorldTour,
        ReqTurnDice,
        AckTurnDice,
        PlayerAction,
        ReqBuyLand,
        NotiBuyLandEnd,
        PurchaseLand,
        ReqWorldTour,
        AckWorldTour,
        ReqTakeOver,
        AckTakeOver,
        NotiTakeOver,
        ReqOlympic,
        AckOlympic,
        NotiOlympic,
        ReqJail,
        AckJail,
        ReqUsingCard,
        AckUsingCard,
        ReqCollectCard,
        AckCollectCard,
        ReqLackOfMarble,
        AckLackOfMarble,
        AuctionBegin,
        ReqSelectAuctionLand,
        ReqAuction,
        AuctionNoti,
        AuctionTime,
        AuctionEnd,
        AuctionGiveup,
        ServerLog,
        BuyCoin,
        BuyGem,
        BuyCharacter,
        ChangeMainCharacter,
        UpdateAccountInfo,
        NotiActionEnd,
    };
};

}  // namespace Velmor
