#pragma once
// Building records straight from JSON texts in tests.
#include <boost/json/parse.hpp>

#include <string_view>

template <class Record>
Record Read(std::string_view json) {
    return Record(boost::json::parse(json));
}
