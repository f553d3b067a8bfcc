/*
 * Keeps at most one question at a time and takes down what belongs to it once the game has moved
 * past it. Open replaces the earlier question and hands out a ticket, while OnAction and OnOutcome
 * use MovesOn and Settles to decide whether news from the server ends it. Both finish in Close,
 * which empties the record and then hides the panel or switches off the board's pick mode.
 */
#include "game/OpenQuestion.h"

#include <utility>

#include "game/IMap.h"
#include "ui/UIManager.h"

namespace Velmor {

namespace {

// How each question closes: its panel (destroyed, so that the next offer builds a fresh one), or
// its pick mode with the fog, the lifted tiles and the banner.
void CloseQuestion(QuestionKind kind, IMap* map) {
    UIManager* ui = UIManager::Instance();
    switch (kind) {
    case QuestionKind::Build: if (ui) ui->HideUI_PanelBuyBuilding(true); break;
    case QuestionKind::Landmark: if (ui) ui->HideUI_PanelBuyLandmark(true); break;
    case QuestionKind::Resort: if (ui) ui->HideUI_PanelBuyResort(true); break;
    case QuestionKind::Takeover: if (ui) ui->HideUI_PanelTakeover(true); break;
    case QuestionKind::Escape: if (ui) ui->HideUI_PaenlEscape(true); break;
    case QuestionKind::Card: if (ui) ui->HideUI_PanelCardSelect(true); break;
    case QuestionKind::Auction:
        if (ui) ui->HideUI_PanelAuction(true);
        if (map) map->AuctionActive(false, "");
        break;
    case QuestionKind::WorldTourPick: if (map) map->WorldTourActive(false); break;
    case QuestionKind::OlympicPick: if (map) map->OlympicActive(false); break;
    case QuestionKind::AuctionPick: if (map) map->AuctionSelectActive(false); break;
    }
}

}  // namespace

bool OpenQuestion::IsPick(QuestionKind kind) {
    return kind == QuestionKind::WorldTourPick || kind == QuestionKind::OlympicPick || kind == QuestionKind::AuctionPick;
}

bool OpenQuestion::MovesOn(Action kind) {
    switch (kind) {
    case Action::None:
    case Action::Print:
    case Action::AuctionTime:
    case Action::TileInfo:
    case Action::PlayerInfo: return false;
    // Any kind not listed counts as a step of the game, so a new information-only action must be
    // added above or it will close open questions.
    default: return true;
    }
}

bool OpenQuestion::Settles(Outcome outcome, QuestionKind kind) {
    switch (outcome) {
    case Outcome::Turn: return true;
    case Outcome::Purchase:
        return kind == QuestionKind::Build || kind == QuestionKind::Landmark || kind == QuestionKind::Resort;
    case Outcome::Takeover: return kind == QuestionKind::Takeover;
    case Outcome::Olympic: return kind == QuestionKind::OlympicPick;
    case Outcome::JailAnswer: return kind == QuestionKind::Escape;
    }
    return false;
}

std::uint64_t OpenQuestion::Open(QuestionKind kind, std::string owner, IMap* map) {
    Close(map);
    m_Kind = kind;
    m_Owner = std::move(owner);
    // Counting up before returning makes the first ticket 1, and an older ticket stops matching as
    // soon as a newer question opens.
    return ++m_Ticket;
}

bool OpenQuestion::OnAction(Action kind, const std::string& owner, IMap* map) {
    // An action for another player leaves the question open.
    if (!m_Kind || owner != m_Owner || !MovesOn(kind)) return false;
    return Close(map);
}

bool OpenQuestion::OnOutcome(Outcome outcome, IMap* map) {
    if (!m_Kind || !Settles(outcome, *m_Kind)) return false;
    return Close(map);
}

bool OpenQuestion::Close(IMap* map) {
    if (!m_Kind) return false;
    // The kind is taken out before anything is closed, so IsOpen is already false while
    // CloseQuestion runs.
    const QuestionKind kind = *std::exchange(m_Kind, std::nullopt);
    m_Owner.clear();
    CloseQuestion(kind, map);
    return IsPick(kind);
}

}  // namespace Velmor
