/*
 * Words the refusal for a schema newer than this program, naming the place, the track, both
 * version numbers and the ways out.
 */
#include "server/storage/SqlDatabase.h"

namespace VelmorServer {

std::string NewerSchemaMessage(const std::string& where, std::string_view track, int found, int known) {
    return "the database " + where + " holds version " + std::to_string(found) + " of the " + std::string(track) +
           " tables, newer than this velmor-server knows (" + std::to_string(known) +
           "); run a newer velmor-server on it, or give another --data folder or --database";
}

}  // namespace VelmorServer
