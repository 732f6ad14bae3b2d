// Mode 5: the host deletes what the user selected.

#include "Constructions.h"

namespace constructions {

void DeleteSelection(const interchange::Document& doc, const Request&,
                     interchange::CommandList& commands) {
    // The mode deletes a selection that holds a line; without one it deletes nothing.
    if (doc.Lines.Empty()) return;
    commands.Add("hd");
}

}  // namespace constructions
