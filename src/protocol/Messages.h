#pragma once
// Every message of the protocol, listed by topic and direction: the tests run their lenient-reading
// table over each of them, so a message added to its header is added here too.
#include <tuple>

#include "protocol/ActionPayloads.h"
#include "protocol/GameEvents.h"
#include "protocol/GameRequests.h"
#include "protocol/AccountData.h"
#include "protocol/LobbyEvents.h"
#include "protocol/LobbyRequests.h"
#include "protocol/RejoinMessages.h"
#include "protocol/RoomObjects.h"

namespace Velmor::Protocol {

// Outside a game: the server's answers and notices (with the objects they carry), and the client's
// requests.
using LobbyEventMessages =
    std::tuple<ConnectedEvent, LoginAnswer, LoginBlockedAnswer, FacebookLoginEvent, SignUpAnswer, EnterLobbyAnswer,
               LeaveLobbyAnswer, MakeRoomAnswer, JoinRoomAnswer, CreateRoomEvent, UpdateRoomEvent, EnterRoomEvent,
               DeleteRoomEvent, LeaveRoomEvent, ExitRoomAnswer, ReadyNotice, ReadyAllEvent, EnterGameEvent,
               UpdateAccountInfoEvent, ErrorEvent, RoomInfo, PlayerInfo, CharInfo, AccountData, InventoryData,
               CharacterData, RejoinOffer, RejoinAnswer, RejoinDone>;
using LobbyRequestMessages =
    std::tuple<LoginRequest, SignUpRequest, EnterLobbyRequest, LeaveLobbyRequest, GetRoomListRequest, MakeRoomRequest,
               JoinRoomRequest, QuickJoinRequest, ExitRoomRequest, ReadyRequest, StartGameRequest, BuyCoinRequest,
               BuyGemRequest, BuyCharacterRequest, ChangeMainCharacterRequest, ServerLogRequest, RejoinRequest>;
// While a game runs: the server's messages and the payloads of its actions, and the client's requests.
using GameEventMessages =
    std::tuple<OrderingStart, OrderDiceRoll, OrderList, TurnStart, TurnDice, ActionEvent, JailOffer, JailOutcome, WorldTourEvent,
               BuyLandEvent, TakeoverEvent, OlympicEvent, AuctionBegin, AuctionBid, AuctionClock, AuctionEnd, AuctionGiveup,
               NoPayload, MovePayload, BuyOfferPayload, LandPricePayload, PayPayload, LackOfMarblePayload, AskUsingItemPayload,
               JailPayload, CardPayload, PrintPayload, CollectItemPayload, AuctionPayload, VacationBuyPayload,
               LandEventPayload, BankruptPayload, ResultPayload, TileInfoPayload, PlayerInfoPayload>;
using GameRequestMessages =
    std::tuple<OrderDiceRequest, TurnDiceRequest, ActionEndNotice, OlympicRequest, WorldTourRequest, AuctionLandRequest, JailRequest,
               BuyLandRequest, BuyLandEndNotice, TakeoverRequest, UseCardRequest, CollectCardRequest, AuctionRequest, ShortfallRequest>;

}  // namespace Velmor::Protocol
