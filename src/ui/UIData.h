#pragma once
// Input records of the panels. Every panel is opened with a record derived from UIData; the panel
// manager reads only `parentObj` and `localPosition` (where a new panel goes), the panel reads the
// rest in its Init. Records are shared: the caller builds one, the manager hands it to the panel,
// and a panel that keeps callbacks or values past Init keeps the pointer.
#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CardCode.h"
#include "core/CardPopupType.h"
#include "core/UILayer.h"
#include "core/UILocation.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "model/Rank.h"

namespace Engine {
class GameObject;
}

namespace Velmor {

class UIData {
public:
    virtual ~UIData() = default;

    UILayer layer = UILayer::Center;          // carried for the panel
    UILocation location = UILocation::Center; // written by ShowUI; carried for the panel
    Engine::Ref<Engine::GameObject> parentObj; // parent of a new panel; empty = the UI root
    Engine::Vector3 localPosition{0.0f, 0.0f, 0.0f};
};

using UIDataPtr = std::shared_ptr<UIData>;

// Records without fields of their own: they only say which panel is meant.
class UICommonData : public UIData {};
class UIBasicBTNData : public UIData {};
class UINicknamePopData : public UIData {};
class UIRoomCreatePanelData : public UIData {};
class UIMainUIData : public UIData {};
class UICharacterData : public UIData {};

// The tile information panels: the caller names the tile; the panel finds it on the game's board.
class UITileInfoData : public UIData {
public:
    std::string TileID;
};
class UILandInfoData : public UITileInfoData {};
class UIWorldTourInfoData : public UITileInfoData {};
class UIStartInfoData : public UITileInfoData {};
class UIDesertIslandInfoData : public UITileInfoData {};
class UIResortInfData : public UITileInfoData {};
class UIOlympicsInfoData : public UITileInfoData {};

// Takeover offer: the tile (found on the board by its identifier) and the price.
class UITakeoverPanelData : public UIData {
public:
    UITakeoverPanelData(std::string tileId, std::int64_t price);
    const std::string& TileID() const { return _tileId; }
    std::int64_t Price() const { return _price; }

private:
    std::string _tileId;
    std::int64_t _price = 0;
};

class UIStorePanelData : public UIData {
public:
    explicit UIStorePanelData(std::string tabname = {}) : _tabname(std::move(tabname)) {}
    const std::string& Tabname() const { return _tabname; }

private:
    std::string _tabname;
};

// Auction of one tile: the tile (found on the board), the opening price and the call price.
class UIAuctionPanelData : public UIData {
public:
    UIAuctionPanelData(std::string tileId, std::int64_t minPrice, std::int64_t callPrice);
    const std::string& TileID() const { return _tileId; }
    std::int64_t MinPrice() const { return _minprice; }
    std::int64_t CallPrice() const { return _callprice; }

private:
    std::string _tileId;
    std::int64_t _minprice = 0;
    std::int64_t _callprice = 0;
};

// Building and landmark purchase: the tile, the level offered and the levels already standing.
class UIBuildPanelData : public UIData {
public:
    UIBuildPanelData(std::string tileId, std::int32_t buildLevel, std::vector<std::int32_t> builded)
        : mTileId(std::move(tileId)), mBuildLevel(buildLevel), mBuildedLevel(std::move(builded)) {}
    const std::string& TileID() const { return mTileId; }
    std::int32_t BuildLV() const { return mBuildLevel; }
    const std::vector<std::int32_t>& BuildedLV() const { return mBuildedLevel; }

private:
    std::string mTileId;
    std::int32_t mBuildLevel = 0;
    std::vector<std::int32_t> mBuildedLevel;
};
class UIBuyBuildingPanelData : public UIBuildPanelData {
public:
    using UIBuildPanelData::UIBuildPanelData;
};
class UIBuyLandmarkPanelData : public UIBuildPanelData {
public:
    using UIBuildPanelData::UIBuildPanelData;
};

class UIBuyResortPanelData : public UIData {
public:
    UIBuyResortPanelData(std::string tileId, std::vector<std::int32_t> builded)
        : mTileId(std::move(tileId)), mBuildedLevel(std::move(builded)) {}
    const std::string& TileID() const { return mTileId; }
    const std::vector<std::int32_t>& BuildedLV() const { return mBuildedLevel; }

private:
    std::string mTileId;
    std::vector<std::int32_t> mBuildedLevel;
};

// The card popup: which card, whose, what is asked, and the action's payload when there is one.
class UISelectionPopupData : public UIData {
public:
    UISelectionPopupData(CardCode code, std::string owner, CardPopupType type, boost::json::value node = nullptr)
        : _Owner(std::move(owner)), _code(code), _type(type), _node(std::move(node)) {}
    const std::string& Owner() const { return _Owner; }
    CardCode Code() const { return _code; }
    CardPopupType PopupType() const { return _type; }
    const boost::json::value& Node() const { return _node; }

private:
    std::string _Owner;
    CardCode _code = CardCode::EMPTY;
    CardPopupType _type = CardPopupType::None;
    boost::json::value _node;
};

// The common popup: a title, a text, and what each button does (an empty callback does nothing).
class UICommonPopupData : public UIData {
public:
    UICommonPopupData(bool selectPopup, std::string title, std::string desc, std::function<void()> yes = {},
                      std::function<void()> no = {}, std::function<void()> ok = {})
        : SelectPopup(selectPopup), Title(std::move(title)), Desc(std::move(desc)), Yes(std::move(yes)),
          No(std::move(no)), Ok(std::move(ok)) {}

    bool SelectPopup = false;  // yes/no buttons instead of one OK
    std::string Title;
    std::string Desc;
    std::function<void()> Yes;
    std::function<void()> No;
    std::function<void()> Ok;
};

// Desert-island escape: whose turn, the price of paying out, the dice text and the escape card.
class UIEscapePanelData : public UIData {
public:
    UIEscapePanelData(std::string owner, std::int64_t escapeMarble, std::string dice, CardCode card)
        : _owner(std::move(owner)), _escapeMarble(escapeMarble), _dice(std::move(dice)), _card(card) {}
    const std::string& Owner() const { return _owner; }
    std::int64_t EscapeMarble() const { return _escapeMarble; }
    const std::string& Dice() const { return _dice; }
    CardCode Card() const { return _card; }

private:
    std::string _owner;
    std::int64_t _escapeMarble = 0;
    std::string _dice;
    CardCode _card = CardCode::EMPTY;
};

// Not enough money: the ways out the server offers, the toll and the shortfall.
class UILackOfMarble : public UIData {
public:
    UILackOfMarble(boost::json::array solutionList, std::int64_t toll, std::int64_t lackMarble)
        : solution(std::move(solutionList)), Toll(toll), LackMarble(lackMarble) {}
    boost::json::array solution;
    std::int64_t Toll = 0;
    std::int64_t LackMarble = 0;
};

class UIGameResultData : public UIData {
public:
    UIGameResultData(std::string winnerId, std::vector<Rank> rankList)
        : WinnerID(std::move(winnerId)), RankList(std::move(rankList)) {}
    std::string WinnerID;
    std::vector<Rank> RankList;
};

}  // namespace Velmor
