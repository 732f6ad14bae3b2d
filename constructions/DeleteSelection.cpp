// Mode 5: the host deletes what the user selected.

#include "Constructions.h"

namespace constructions {

void DeleteSelection(const interchange::Document&, const Request&,
                     interchange::CommandList& commands) {
    commands.Add("hd");
}

}  // namespace constructions
