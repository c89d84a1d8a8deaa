// The last stage of the analysis program: the choice of the quantity and of an element (0 for
// the whole frame), the diagram, and again, until Esc.
#pragma once

#include "analysis/graphics/element_diagram.h"

namespace tav {

void DiagramChoice(DiagramData& data);

}  // namespace tav
