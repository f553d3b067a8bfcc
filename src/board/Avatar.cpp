/*
 * Creates one playing piece per player, places the pieces on tiles and walks them across the
 * board. MoveAvatar checks the request and packs it into a shared Walk; StartRoutine prepares the
 * camera and the jump timing, then StepRoutine runs once per tile, each run starting the next
 * until the queue is empty. The pieces are owned by mAvatars, keyed by player uid, while the tile
 * a player stands on is kept in that player's CurrentPos. Both can change while a routine is
 * suspended, so the routines look piece and player up again after waiting.
 */
#include "board/Avatar.h"

#include <algorithm>
#include <string>

#include "assets/ResManager.h"
#include "board/BoardLinks.h"
#include "board/Ingame_Map.h"
#include "board/TileInfo.h"
#include "camera/CameraMove.h"
#include "core/EAction.h"
#include "core/EnumName.h"
#include "core/PlayerColor.h"
#include "data/SoundManager.h"
#include "data/TableManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/TweenMove.h"
#include "engine/log/Log.h"
#include "engine/resource/Prefab.h"
#include "engine/routine/PollUntil.h"
#include "engine/routine/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "net/Server.h"
#include "rules/DEFINES.h"

namespace Velmor {

namespace {
void PlaySound(const char* key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play_One(key);
}
}  // namespace

std::string Avatar::PieceName(const std::string& model, const std::string& colour) { return model + "_" + colour; }

// The colour is both folder and suffix: model "Knight" in "Red" gives
// "Prefabs/Character/Red/Knight_Red".
std::string Avatar::PiecePath(const std::string& model, const std::string& colour) {
    return "Prefabs/Character/" + colour + "/" + PieceName(model, colour);
}

// The board beside the pieces (both stand on the game manager's object).
Ingame_Map* Avatar::Map() const { return gameObject()->GetComponent<Ingame_Map>(); }

// Without a context set, callers get one shared default-constructed context, so the reference can
// be used without a check.
const BoardContext& Avatar::Context() const {
    static const BoardContext none;
    return m_Context ? *m_Context : none;
}

// A player whose piece cannot be made is left out of the map and the rest still get theirs; the
// result is true either way. Later lookups for that player give null.
bool Avatar::Create() {
    mAvatars.clear();
    SalaryFXObject = ResManager::Instance().LoadObject(SALARY_FX);
    for (const auto& [uid, player] : Context().Players()) {
        std::unique_ptr<Character> piece = CreatePiece(player);
        if (piece == nullptr) continue;
        if (Engine::Animation* anim = piece->AnimControl()) {
            anim->Stop();
            anim->Play("idle1");
        }
        mAvatars[uid] = std::move(piece);
    }
    return true;
}

// An unknown CharID leaves the model name empty, so the path ends in "_" plus the colour and the
// load is expected to fail with the logged path. Null means no piece was made.
std::unique_ptr<Character> Avatar::CreatePiece(const PlayerData& player) {
    std::string model;
    const auto& infos = TableManager::Instance().CharacterInfos();
    if (auto it = infos.find(player.CharID); it != infos.end()) model = it->second.Prefab;
    const std::string colour = EnumName(static_cast<PlayerColor>(player.Position));
    const std::string path = PiecePath(model, colour);
    auto prefab = ResManager::Instance().LoadObject(path);
    if (prefab == nullptr) {
        Engine::Log::Error("not found prefab [Avatar] " + path);
        return nullptr;
    }
    Engine::GameObject* parent = Context().PiecesParent();
    Engine::GameObject* made = prefab->Instantiate(parent != nullptr ? parent->transform() : nullptr);
    if (made == nullptr) {
        Engine::Log::Error("failed instantiate prefab [Avatar] " + path);
        return nullptr;
    }
    made->transform()->SetLocalPosition(Engine::Vector3::zero());
    made->transform()->SetLocalEulerAngles(IdleRot);
    made->SetName(PieceName(model, colour));
    // Pieces start hidden; SetActiveAvatar shows them.
    made->SetActive(false);
    return std::make_unique<Character>(made);
}

// The scene objects are destroyed first, since the map entries are the way to reach them.
void Avatar::Clear() {
    for (auto& [uid, piece] : mAvatars)
        if (Engine::GameObject* o = piece->Object()) Engine::Destroy(o);
    mAvatars.clear();
}

// The pointer belongs to mAvatars and must not be kept across Clear or Create. A missing uid is
// logged and gives null.
Character* Avatar::FindCharacterUID(const std::string& uid) {
    auto it = mAvatars.find(uid);
    if (it == mAvatars.end()) {
        Engine::Log::Error("Not found avatar for position");
        return nullptr;
    }
    return it->second.get();
}

void Avatar::SetActiveAvatar(const std::string& uid, bool shown) {
    // An empty uid is ignored quietly, whereas the lookup below would log an error.
    if (uid.empty()) return;
    Character* piece = FindCharacterUID(uid);
    if (piece == nullptr || piece->Object() == nullptr) return;
    piece->Object()->SetActive(shown);
}

// Placement goes by each player's CurrentPos, so that must already name the tile for a piece to be
// moved there.
void Avatar::SetAvatarToTile(const std::string& uid, const std::string& tileId) {
    (void)uid;
    Ingame_Map* map = Map();
    if (map != nullptr && map->FindTile(tileId) != nullptr) AlignAvatar(tileId);
}

// Arranges all the pieces standing on one tile around the station's position, so they do not
// overlap. It must run after CurrentPos is updated, because that decides who is counted.
void Avatar::AlignAvatar(const std::string& tileId) {
    Ingame_Map* map = Map();
    TileInfo* tile = map != nullptr ? map->FindTile(tileId) : nullptr;
    const StationInfo station = tile != nullptr ? tile->GetStation() : StationInfo{};
    if (!station.bExist) return;
    std::vector<Engine::GameObject*> here;
    for (const auto& [uid, player] : Context().Players()) {
        if (player.CurrentPos != tileId) continue;
        auto it = mAvatars.find(uid);
        if (it != mAvatars.end() && it->second->Object() != nullptr) here.push_back(it->second->Object());
    }
    using V = Engine::Vector3;
    // Row n - 1 holds the offsets for n pieces: two pieces use the second row and stand at (-0.3,
    // 0, 0.3) and (0.3, 0, -0.3) from the station.
    static const std::vector<std::vector<V>> SPREAD = {
        {V{0, 0, 0}},
        {V{-0.3f, 0, 0.3f}, V{0.3f, 0, -0.3f}},
        {V{-0.3f, 0, 0.3f}, V{0.3f, 0, -0.3f}, V{0.3f, 0, 0.3f}},
        {V{0.3f, 0, 0.3f}, V{-0.3f, 0, -0.3f}, V{-0.3f, 0, 0.3f}, V{0.3f, 0, -0.3f}}};
    // With no piece, or more than the four the table covers, positions stay as they are; this also
    // keeps the row index in range.
    if (here.empty() || here.size() > SPREAD.size()) return;
    const V s = station.transform->position();
    for (std::size_t i = 0; i < here.size(); ++i) here[i]->transform()->SetPosition(s + SPREAD[here.size() - 1][i]);
}

// The effect hangs under the given parent and so travels with the piece. StartRoutine stores it in
// MoveEffect and StepRoutine destroys it on arrival.
Engine::GameObject* Avatar::GetMoveEffect(const std::string& uid, Engine::Transform* parent) {
    const PlayerData* player = Context().Player(uid);
    if (player == nullptr) return nullptr;
    const std::string letter(Common::DEFINES::ColorToString(static_cast<PlayerColor>(player->iColor)));
    auto prefab = ResManager::Instance().LoadObject("Effect/Fx_Cha_Move_" + letter);
    Engine::GameObject* fx = prefab != nullptr ? prefab->Instantiate(parent) : nullptr;
    if (fx != nullptr) fx->transform()->SetLocalPosition(Engine::Vector3::zero());
    return fx;
}

// Returns true once the walk has been started, not when it is finished. On false nothing was
// started and onEnd is not called.
bool Avatar::MoveAvatar(const std::string& uid, const boost::json::value* moveList, const boost::json::value* salary,
                        std::function<void()> onEnd) {
    if (moveList == nullptr || !moveList->is_array()) {
        Engine::Log::Error("MoveAvatar failed parsing");
        return false;
    }
    if (moveList->as_array().empty()) {
        Engine::Log::Error("tilelist was 0");
        return false;
    }
    auto it = mAvatars.find(uid);
    if (it == mAvatars.end() || it->second->Object() == nullptr) {
        Engine::Log::Error("Not found avatar for position");
        return false;
    }
    // No walk goes round the board more than twice: a longer list is cut to two laps.
    const boost::json::array& steps = moveList->as_array();
    const Ingame_Map* board = Map();
    // The cap counts raw entries, before unusable identifiers are skipped. On a board of 32 tiles
    // it is 64, so a list of 70 loses its last 6.
    const std::size_t cap = board != nullptr ? std::min(steps.size(), MAX_LAPS * board->Tiles().size()) : steps.size();
    if (cap < steps.size())
        Engine::Log::Warning("MoveAvatar: " + std::to_string(steps.size() - cap) + " steps beyond the first " +
                             std::to_string(cap) + " dropped");
    auto walk = std::make_shared<Walk>();
    walk->uid = uid;
    for (std::size_t i = 0; i < cap; ++i) {
        // An identifier that is no text (or empty) names no tile: that step is skipped.
        const boost::json::value& v = steps[i];
        if (v.is_string() && !v.as_string().empty()) walk->queue.emplace_back(v.as_string().c_str());
    }
    // Only the presence of the salary value matters here; its content is not read.
    walk->salary = salary != nullptr;
    walk->onEnd = std::move(onEnd);
    StartCoroutine(StartRoutine(std::move(walk), 0.25f));
    return true;
}

// Zooms in on the piece, waits, then sets up what all steps share: the jump speed, the step
// duration and the trailing effect.
Engine::Routine Avatar::StartRoutine(std::shared_ptr<Walk> walk, float delay) {
    ++m_Walks;
    const std::string uid = walk->uid;
    Character* piece = FindCharacterUID(uid);
    if (piece == nullptr || piece->Object() == nullptr) co_return;
    if (CameraMove* cam = CameraMove::Instance()) cam->ZoomIn(piece->Object());
    co_await Engine::WaitForSeconds(delay);

    piece = FindCharacterUID(uid);
    PlayerData* player = Context().Player(uid);
    Ingame_Map* map = Map();
    if (piece == nullptr || player == nullptr || piece->Object() == nullptr) co_return;
    if (TileInfo* from = map != nullptr ? map->FindTile(player->CurrentPos) : nullptr)
        if (Engine::Animation* a = from->AnimControl()) a->Play("Block_Run");
    // Used when the piece has no "jump" state, which makes each step 0.25 s.
    float jumpLength = 0.5f;
    if (Engine::Animation* anim = piece->AnimControl()) {
        if (auto* state = anim->GetState("jump")) {
            state->speed = 2.0f;
            jumpLength = state->length();
        }
        anim->Play("jump");
    }
    piece->MoveEffect = GetMoveEffect(uid, piece->Object()->transform());
    // Half the clip's length matches its doubled speed: a 1 s jump gives 0.5 s per tile.
    StartCoroutine(StepRoutine(std::move(walk), jumpLength * 0.5f));
}

// Handles one tile, or the arrival when the queue is empty. The Walk is moved into the next run,
// so the remaining tiles, the salary flag and the callback pass along the chain.
Engine::Routine Avatar::StepRoutine(std::shared_ptr<Walk> walk, float stepDuration) {
    const std::string uid = walk->uid;
    Character* piece = FindCharacterUID(uid);
    PlayerData* player = Context().Player(uid);
    Ingame_Map* map = Map();
    if (piece == nullptr || player == nullptr || piece->Object() == nullptr) co_return;

    if (walk->queue.empty()) {
        if (TileInfo* at = map != nullptr ? map->FindTile(player->CurrentPos) : nullptr)
            if (Engine::Animation* a = at->AnimControl()) a->Play("Block_Run_End");
        piece->Play("idle1");
        if (CameraMove* cam = CameraMove::Instance()) cam->ZoomOut();
        piece->Object()->transform()->SetLocalEulerAngles(IdleRot);
        co_await Engine::WaitForSeconds(0.5f);
        // The piece may have been cleared during the half second, so the earlier pointers cannot
        // be reused.
        piece = FindCharacterUID(uid);
        player = Context().Player(uid);
        if (piece == nullptr || player == nullptr) co_return;
        if (Engine::GameObject* fx = piece->MoveEffect.Get()) Engine::Destroy(fx);
        piece->MoveEffect = nullptr;
        // During the walk the piece stood on the exact station position; now it takes its place
        // among the others on the tile.
        AlignAvatar(player->CurrentPos);
        --m_Walks;
        // The server notice goes out before the caller's callback, which is emptied as it is taken
        // so that it runs once.
        EndMove(*player);
        if (auto onEnd = std::exchange(walk->onEnd, {})) onEnd();
        co_return;
    }

    co_await Engine::WaitForSeconds(0.01f);
    if (walk->queue.empty()) co_return;
    const std::string next = walk->queue.front();
    walk->queue.pop_front();
    TileInfo* target = map != nullptr ? map->FindTile(next) : nullptr;
    piece = FindCharacterUID(uid);
    if (piece == nullptr || piece->Object() == nullptr) co_return;
    const StationInfo station = target != nullptr ? target->GetStation() : StationInfo{};
    if (!station.bExist) {
        // A tile the board does not have: the piece stays and the walk goes on.
        Engine::Log::Error("TileInfo Null : " + next);
        StartCoroutine(StepRoutine(std::move(walk), stepDuration));
        co_return;
    }
    Engine::GameObject* obj = piece->Object();
    const Engine::Vector3 goal = station.transform->position();
    Engine::Vector3 facing = goal - obj->transform()->position();
    // Dropping the height difference keeps the piece upright while it turns towards the next tile.
    facing.y = 0.0f;
    // A piece already at the goal has no direction to face and keeps its rotation.
    if (facing.Length() > 1e-4f) obj->transform()->SetRotation(Engine::Quaternion::LookRotation(facing));
    piece->Play("run");
    PlaySound("Run");
    // Shared with the tween, which may outlive this routine.
    auto arrived = std::make_shared<bool>(false);
    Engine::TweenMove::MoveTo(obj, goal, stepDuration, Engine::Ease::Linear, [arrived] { *arrived = true; });
    // The tween sets the flag when it ends, and this poll turns that into a wait.
    co_await Engine::PollUntil([&arrived] { return *arrived; });

    piece = FindCharacterUID(uid);
    player = Context().Player(uid);
    if (piece == nullptr || player == nullptr || piece->Object() == nullptr) co_return;
    if (Engine::Animation* anim = piece->AnimControl()) anim->Stop();
    // Applies whether the piece passes the start tile or stops on it. Clearing the flag means a
    // second lap shows no second salary effect.
    if (next == START_TILE && walk->salary) {
        walk->salary = false;
        if (SalaryFXObject != nullptr) {
            if (Engine::GameObject* fx = SalaryFXObject->Instantiate(nullptr)) {
                fx->transform()->SetPosition(piece->Object()->transform()->position());
                fx->transform()->SetRotation(piece->Object()->transform()->rotation());
                // Nothing else keeps hold of this effect, so its removal is scheduled here, two
                // seconds on.
                Engine::Destroy(fx, 2.0f);
            }
        }
        PlaySound("Salary");
    }
    if (Engine::Animation* a = target->AnimControl()) a->Play("Block_Run");
    piece->Play("jump");
    // Updated tile by tile, so on arrival it names the last tile reached, which AlignAvatar relies
    // on.
    player->CurrentPos = next;
    StartCoroutine(StepRoutine(std::move(walk), stepDuration));
}

void Avatar::EndMove(const PlayerData& player) {
    (void)player;
    Engine::Log::Info("EndMove");
    if (Server* server = Server::Instance()) server->NOTI_ACTION_END(EAction::MoveEnd);
}

void Avatar::PlayAnimation(const std::string& uid, const std::string& clip, float delay, const std::string& after,
                           std::function<void()> callback) {
    Character* piece = FindCharacterUID(uid);
    // The callback still runs when there is no piece, so a caller waiting for the animation to end
    // is not left hanging.
    if (piece == nullptr) {
        if (callback) callback();
        return;
    }
    piece->PlayAnimation(clip, delay, after, std::move(callback), *this);
}

}  // namespace Velmor
