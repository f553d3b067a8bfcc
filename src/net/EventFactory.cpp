#include "net/EventFactory.h"

#include <boost/json/parse.hpp>

#include <array>
#include <string>
#include <cstdint>

#include "core/PacketNames.h"
#include "core/JsonRead.h"
#include "protocol/RejoinMessages.h"
#include "net/records/AckAuction.h"
#include "net/records/AckJail.h"
#include "net/records/AckOrderDice.h"
#include "net/records/BctAcutionEnd.h"
#include "net/records/BctAcutionGiveup.h"
#include "net/records/BctAction.h"
#include "net/records/BctAuctionBegin.h"
#include "net/records/BctAuctionTime.h"
#include "net/records/BctJail.h"
#include "net/records/BctNotiReady.h"
#include "net/records/BctOlympic.h"
#include "net/records/BctOrderList.h"
#include "net/records/BctOrderingStart.h"
#include "net/records/BctTakeOver.h"
#include "net/records/BctTurn.h"
#include "net/records/BctTurnDice.h"
#include "net/records/BtcBuyLand.h"
#include "net/records/BtcWorldTour.h"
#include "net/records/Connected.h"
#include "net/records/CreateRoom.h"
#include "net/records/DeleteRoom.h"
#include "net/records/EnterGame.h"
#include "net/records/EnterLobby.h"
#include "net/records/EnterRoom.h"
#include "net/records/Error.h"
#include "net/records/ExitRoom.h"
#include "net/records/FacebookLogin.h"
#include "net/records/JoinRoom.h"
#include "net/records/LeaveLobby.h"
#include "net/records/LeaveRoom.h"
#include "net/records/Login.h"
#include "net/records/LoginBlocked.h"
#include "net/records/MakeRoom.h"
#include "net/records/ReadyAll.h"
#include "net/records/Rejoin.h"
#include "net/records/RejoinDone.h"
#include "net/records/RejoinOffer.h"
#include "net/records/SignUp.h"
#include "net/records/UpdateAccountInfo.h"
#include "net/records/UpdateRoom.h"

namespace Velmor {

namespace {

using Builder = std::unique_ptr<GameEvent> (*)(boost::json::value&&);

// Gives every record type a function of the same signature, so that their addresses fit one table.
// The packet is moved on into the record, not copied.
template <class Record>
std::unique_ptr<GameEvent> Make(boost::json::value&& packet) {
    return std::make_unique<Record>(std::move(packet));
}

// The command is only a view, so the text behind it must live as long as the table.
struct Command {
    std::string_view cmd;
    Builder build;   // nullptr: recognised, but no record
};

// The command table, in the order of its case numbers.
constexpr std::array<Command, EventFactory::COMMAND_COUNT> COMMANDS{{
    {PacketNames::Connected, &Make<Connected>},                // 0
    {PacketNames::LoginBlocked, &Make<LoginBlocked>},          // 1
    {PacketNames::Signup, &Make<SignUp>},                      // 2
    {PacketNames::Login, &Make<Login>},                        // 3
    {PacketNames::FacebookLogin, &Make<FacebookLogin>},        // 4
    {PacketNames::EnterLobby, &Make<EnterLobby>},              // 5
    {PacketNames::LeaveLobby, &Make<LeaveLobby>},              // 6
    {PacketNames::GetRoomList, nullptr},                       // 7
    {PacketNames::MakeRoom, &Make<MakeRoom>},                  // 8
    {PacketNames::CreateRoom, &Make<CreateRoom>},              // 9
    {PacketNames::UpdateRoom, &Make<UpdateRoom>},              // 10
    {PacketNames::EnterRoom, &Make<EnterRoom>},                // 11
    {PacketNames::JoinRoom, &Make<JoinRoom>},                  // 12
    {PacketNames::LeaveRoom, &Make<LeaveRoom>},                // 13
    {PacketNames::ExitRoom, &Make<ExitRoom>},                  // 14
    {PacketNames::DeleteRoom, &Make<DeleteRoom>},              // 15
    {PacketNames::QuickJoin, nullptr},                         // 16
    {PacketNames::NotiReady, &Make<BctNotiReady>},             // 17
    {PacketNames::ReadyAll, &Make<ReadyAll>},                  // 18
    {PacketNames::EnterGame, &Make<EnterGame>},                // 19
    {PacketNames::OrderStart, &Make<BctOrderingStart>},        // 20
    {PacketNames::AckOrderDice, &Make<AckOrderDice>},          // 21
    {PacketNames::OrderList, &Make<BctOrderList>},             // 22
    {PacketNames::Turn, &Make<BctTurn>},                       // 23
    {PacketNames::AckTurnDice, &Make<BctTurnDice>},            // 24
    {PacketNames::PlayerAction, &Make<BctAction>},             // 25
    {PacketNames::Jail, &Make<BctJail>},                       // 26
    {PacketNames::AckJail, &Make<AckJail>},                    // 27
    {PacketNames::WorldTour, &Make<BtcWorldTour>},             // 28
    {PacketNames::PurchaseLand, &Make<BtcBuyLand>},            // 29
    {PacketNames::NotiTakeOver, &Make<BctTakeOver>},           // 30
    {PacketNames::NotiOlympic, &Make<BctOlympic>},             // 31
    {PacketNames::AuctionGiveup, &Make<BctAcutionGiveup>},     // 32
    {PacketNames::AuctionEnd, &Make<BctAcutionEnd>},           // 33
    {PacketNames::AuctionTime, &Make<BctAuctionTime>},         // 34
    {PacketNames::AuctionNoti, &Make<AckAuction>},             // 35
    {PacketNames::AuctionBegin, &Make<BctAuctionBegin>},       // 36
    {PacketNames::UpdateAccountInfo, &Make<UpdateAccountInfo>},// 37
    {PacketNames::Error, &Make<Error>},                        // 38
}};

// Our own commands beyond the game's wire (taking a held seat back): outside the numbered table,
// looked up only for a command the table does not know.
constexpr std::array<Command, 3> OWN_COMMANDS{{
    {Protocol::RejoinNames::Offer, &Make<RejoinOffer>},
    {Protocol::RejoinNames::Rejoin, &Make<Rejoin>},
    {Protocol::RejoinNames::Done, &Make<RejoinDone>},
}};

// Command text to case number: an open-addressed table under a hash of the text's length and three
// of its letters (the commands share prefixes such as "bct_", so the first, middle and last), far
// cheaper than hashing every byte; the probe compares the whole text.
class CaseTable {
public:
    // Places each command at its hashed slot or, if that is taken, at the next free one, wrapping
    // at the end. A slot holds the index into COMMANDS, not the text.
    CaseTable() {
        m_Slots.fill(EMPTY);
        for (std::size_t i = 0; i < COMMANDS.size(); ++i) {
            // For "quickjoin" the hash is 9 + 110 ('n') + 107 * 13 ('k') + 113 ('q') = 1623, and
            // 1623 & 127 gives slot 87 as the start.
            std::size_t slot = Hash(COMMANDS[i].cmd) & MASK;
            while (m_Slots[slot] != EMPTY) slot = (slot + 1) & MASK;
            m_Slots[slot] = static_cast<std::int8_t>(i);
        }
    }
    std::optional<int> Find(std::string_view cmd) const noexcept {
        // Hash reads the first and last characters, so an empty text must be turned away before
        // it.
        if (cmd.empty()) return std::nullopt;
        // The loop has no end condition of its own: it relies on the table having free slots, and
        // reaching one proves that the command is absent.
        for (std::size_t slot = Hash(cmd) & MASK;; slot = (slot + 1) & MASK) {
            const int index = m_Slots[slot];
            if (index == EMPTY) return std::nullopt;
            // Different texts can share a hash or a run of slots, so only the full comparison
            // decides.
            if (COMMANDS[static_cast<std::size_t>(index)].cmd == cmd) return index;
        }
    }

private:
    // Needs a non-empty text. Bytes are widened as unsigned, because a negative char would turn
    // into a huge std::size_t.
    static std::size_t Hash(std::string_view text) noexcept {
        const auto at = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(text[i])); };
        // The weights put the present commands in slots of their own but one (any text is still
        // found: the probe goes on to the next slots).
        return text.size() + at(text.size() - 1) + at(text.size() / 2) * 13 + at(0);
    }

    static constexpr std::size_t SIZE = 128;   // a power of two, over three times the commands
    // Masking replaces the remainder and wraps the probe from slot 127 to 0; it works only while
    // SIZE is a power of two.
    static constexpr std::size_t MASK = SIZE - 1;
    // Can't be mistaken for a case number, as those start at 0.
    static constexpr std::int8_t EMPTY = -1;
    // Keeps the table under a third full, so probes stay short and always meet a free slot. Now 39
    // * 3 = 117 fits; 42 commands would still pass, but 43 give 129 and need a larger SIZE.
    static_assert(EventFactory::COMMAND_COUNT * 3 < static_cast<int>(SIZE));
    std::array<std::int8_t, SIZE> m_Slots{};
};

}  // namespace

std::unique_ptr<GameEvent> EventFactory::GetEvent(std::string_view recvString) {
    return Build(boost::json::parse(recvString));
}

std::unique_ptr<GameEvent> EventFactory::Build(boost::json::value packet) {
    const boost::json::object* object = packet.if_object();
    if (object == nullptr || object->empty()) return nullptr;
    // The command is nearly always the first member.
    const boost::json::value* cmd =
        object->begin()->key() == "cmd" ? &object->begin()->value() : object->if_contains("cmd");
    if (!JsonRead::IsPresent(cmd)) return nullptr;
    // A text command is looked up where it lies; other scalars through their text.
    const boost::json::string* text = cmd->if_string();
    std::string spelled;   // a command that is not a JSON string, through its text
    const std::string_view name = text ? std::string_view(*text) : std::string_view(spelled = JsonRead::ReadString(cmd));
    const std::optional<int> index = CaseOf(name);
    if (!index) {
        for (const Command& own : OWN_COMMANDS)
            if (own.cmd == name) return own.build(std::move(packet));
        return nullptr;
    }
    const Builder build = COMMANDS[static_cast<std::size_t>(*index)].build;
    if (build == nullptr) return nullptr;
    return build(std::move(packet));
}

std::optional<int> EventFactory::CaseOf(std::string_view cmd) {
    // Built once, on the first call; the language makes that initialisation thread-safe, and later
    // lookups don't modify the table.
    static const CaseTable table;
    return table.Find(cmd);
}

}  // namespace Velmor
