// The whole-frame diagram view: the frame with the diagram of the chosen quantity on every
// element, all to one scale, with the keys that move and zoom it, scale the ordinates, pick
// the element of the numbers line, move its numbers, change the font, draw the sheet border
// and clear parts of the screen.
#pragma once

#include <vector>

#include "analysis/graphics/element_diagram.h"

namespace tav {

// What one redraw draws, in model coordinates, computed apart from drawing it.
struct FramePicture {
  struct Segment {
    double x1, y1, x2, y2;
  };
  struct Point {
    double x, y;
  };
  std::vector<Segment> elements;    // each element's line, in element order
  std::vector<Segment> ordinates;   // thin, LineColor
  std::vector<Segment> outlines;    // thin, LineColor
  std::vector<Point> displacedNodes;  // circles of radius 4 (v)
  // Where each element's ordinates and outline segments end (cumulative counts), so that the
  // drawing keeps the element order.
  std::vector<std::size_t> ordinateEnds, outlineEnds;
};

// The picture at diagramScale (model length per unit of ordinate); without showDiagrams only
// the element lines.
FramePicture BuildFramePicture(DiagramData& data, double diagramScale, bool showDiagrams);
// Draws the picture as a redraw does (element lines thick except for v; supports and hinges
// with the diagrams).
void DrawFramePicture(const DiagramData& data, const FramePicture& picture, bool showDiagrams);

void FrameDiagramView(DiagramData& data);

}  // namespace tav
