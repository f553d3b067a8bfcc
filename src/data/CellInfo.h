#pragma once
// The identifiers that tie a board cell to its event, script and resource; authored on the cell's
// object (fields "m_strObjectID", "m_iEventID", "m_iScriptID", "m_iRscID", "m_lstNextCellID").
#include "engine/scene/Component.h"

#include <boost/json/object.hpp>

#include <string>
#include <vector>

class CellInfo : public Engine::Component {
public:
    void Read(const boost::json::object& fields);
    void Write(boost::json::object& fields) const;

    std::string m_strObjectID = "cell_";
    std::string m_iEventID = "evt_";
    std::string m_iScriptID = "sct_";
    std::string m_iRscID = "null";
    std::vector<std::string> m_lstNextCellID;
};
