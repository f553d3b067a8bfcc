/*
 * Stores the map's identifiers and user limit, moving the strings instead of copying.
 */
#include "model/GameInfo.h"

namespace Velmor {

void GameInfo::SetDefaultInfo(std::string mapID, std::string mapDataID, std::int32_t maxUserCnt) {
    m_strMapID = std::move(mapID);
    m_strMapDataID = std::move(mapDataID);
    m_nMaxUserCnt = maxUserCnt;
}

}  // namespace Velmor
