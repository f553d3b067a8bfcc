// The entries of the information actions' "info" arrays, read by name in any letter case.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "model/Info/Player.h"
#include "model/Info/Tile.h"

using namespace Velmor;

// Each entry is parsed from JSON text and handed to the static Read of its record type, whose
// fields are then compared with the expected values. Numbers and booleans may come as JSON values
// or as strings, and a field that is absent keeps its default.
TEST(InfoRecords, TileEntriesReadByNameInAnyCase) {
    struct Case {
        const char* json;
        bool monopoly;
        float ratio;
        const char* landID;
    };
    // The rows vary the spelling of the names and the value types: "2.5" and 3 both become floats,
    // and "False" reads as false. The last row is not an object at all and must yield the
    // defaults, not an exception.
    const Case cases[] = {
        {R"({"landID":"Tile05","IsMonopoly":"true","ratio":"2.5"})", true, 2.5f, "Tile05"},
        {R"({"landid":"Tile05","ismonopoly":true,"RATIO":3})", true, 3.0f, "Tile05"},
        {R"({"LandId":"Tile06","IsMonopoly":"False"})", false, 1.0f, "Tile06"},   // no ratio: stays 1
        {R"({"other":1})", false, 1.0f, ""},
        {R"("not an object")", false, 1.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Info::Tile t = Info::Tile::Read(boost::json::parse(c.json));
        EXPECT_EQ(t.IsMonopoly, c.monopoly);
        EXPECT_FLOAT_EQ(t.ratio, c.ratio);
        EXPECT_EQ(t.landID, c.landID);
    }
}

TEST(InfoRecords, PlayerEntriesReadByNameInAnyCase) {
    for (const char* json : {R"({"id":"u1","marble":"1200","LandList":["Tile02","Tile03"],"Total":5000})",
                             R"({"ID":"u1","Marble":1200,"landlist":["Tile02","Tile03"],"TOTAL":"5000"})"}) {
        SCOPED_TRACE(json);
        const Info::Player p = Info::Player::Read(boost::json::parse(json));
        EXPECT_EQ(p.id, "u1");
        EXPECT_EQ(p.marble, 1200);
        EXPECT_EQ(p.LandList, (std::vector<std::string>{"Tile02", "Tile03"}));
        EXPECT_EQ(p.Total, 5000);
    }
    // Rank is not among the fields checked, so they all stay empty or 0.
    const Info::Player none = Info::Player::Read(boost::json::parse(R"({"Rank":1})"));
    EXPECT_EQ(none.id, "");
    EXPECT_EQ(none.marble, 0);
    EXPECT_TRUE(none.LandList.empty());
    EXPECT_EQ(none.Total, 0);
}
