#pragma once
// The loaded map's identifiers and a few counters of the current game.
#include <cstdint>
#include <string>

#include "core/Singleton.h"

namespace Velmor {

class GameInfo : public Singleton<GameInfo> {
public:
    static constexpr std::int32_t PrizeMoney = 1000000;

    void SetDefaultInfo(std::string mapID, std::string mapDataID, std::int32_t maxUserCnt);
    void AddFinancialMoney(std::int32_t money) { m_iFinancialMoney += money; }
    void Reset() {}

    std::string m_strMapID;
    std::string m_strMapDataID;
    std::int32_t m_nMaxUserCnt = 0;
    std::int32_t m_iFinancialMoney = 0;
    std::int32_t m_iRoomID = 0;

private:
    friend class Singleton<GameInfo>;
    GameInfo() = default;
};

}  // namespace Velmor
