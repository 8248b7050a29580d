// The snail and the leaf as drawings, shared by the game's pictures and the program's icon.
#pragma once
#include <QPainter>

namespace assets {

// The snail in one of its eight crawling poses (0..7), facing right, drawn into a box of
// kSnailWidth x kSnailHeight at the painter's origin.
inline constexpr int kSnailWidth = 54;
inline constexpr int kSnailHeight = 42;
void PaintSnail(QPainter& p, int frame);

// The leaf, pointing right with its stalk at the left, drawn into a box of kLeafWidth x
// kLeafHeight at the painter's origin.
inline constexpr int kLeafWidth = 70;
inline constexpr int kLeafHeight = 50;
void PaintLeaf(QPainter& p);

}  // namespace assets
