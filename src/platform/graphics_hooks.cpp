// The graphics back end and tone player registered by the graphics library.
#include "platform/graphics_hooks.h"

namespace tav {

static const GraphicsBackEnd* graphicsBackEnd = nullptr;
static TonePlayer tonePlayer = nullptr;

void SetGraphicsBackEnd(const GraphicsBackEnd* backEnd) { graphicsBackEnd = backEnd; }
const GraphicsBackEnd* CurrentGraphicsBackEnd() { return graphicsBackEnd; }

void SetTonePlayer(TonePlayer player) { tonePlayer = player; }
TonePlayer CurrentTonePlayer() { return tonePlayer; }

}  // namespace tav
