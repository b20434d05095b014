#pragma once
// Picture effects done on the CPU: blur (for the backdrop behind popups), hue /
// saturation / value shift and colour multiply (for interface graphics).
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine::ImageEffects {

// Two-pass box blur repeated three times (close to a Gaussian), with radii given
// as fractions of the picture's width and height (any amount above 0 blurs by
// at least one pixel). `destination` is resized to
// the source's size. Alpha is blurred like the colour channels.
void Blur(const Texture& source, Texture& destination, float amountX, float amountY);

// Turns the hue by `hueDegrees` and multiplies saturation and value, per pixel.
void ShiftHsv(Texture& picture, float hueDegrees, float saturation, float value);
Color ShiftHsv(Color color, float hueDegrees, float saturation, float value);

// Multiplies every pixel by `color` (alpha included).
void Multiply(Texture& picture, Color color);

}  // namespace Engine::ImageEffects
