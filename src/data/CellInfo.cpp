/*
 * Copies a cell's five identifiers from and to JSON; Read and Write use the same keys, so the two
 * must change together.
 */
#include "data/CellInfo.h"

#include "engine/resource/JsonFields.h"

void CellInfo::Read(const boost::json::object& fields) {
    using Engine::JsonFields;
    m_strObjectID = JsonFields::GetString(fields, "m_strObjectID", m_strObjectID);
    m_iEventID = JsonFields::GetString(fields, "m_iEventID", m_iEventID);
    m_iScriptID = JsonFields::GetString(fields, "m_iScriptID", m_iScriptID);
    m_iRscID = JsonFields::GetString(fields, "m_iRscID", m_iRscID);
    // Replaces the list only when the key yields an array; otherwise the current entries stay.
    if (JsonFields::GetArray(fields, "m_lstNextCellID")) m_lstNextCellID = JsonFields::GetStrings(fields, "m_lstNextCellID");
}

void CellInfo::Write(boost::json::object& fields) const {
    fields["m_strObjectID"] = m_strObjectID;
    fields["m_iEventID"] = m_iEventID;
    fields["m_iScriptID"] = m_iScriptID;
    fields["m_iRscID"] = m_iRscID;
    fields["m_lstNextCellID"] = Engine::JsonFields::FromStrings(m_lstNextCellID);
}
