/*
 * Gives access to a finished layout's vertices by character, and measures or resets the layout.
 * Quad follows a character's meshIndex and vertexIndex into meshes, so vertices may be moved in
 * place, but adding or removing some would make those indices point at the wrong quad.
 */
#include "engine/text/TextLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Error.h"

namespace Engine {

std::span<TextVertex> TextLayout::Quad(int characterIndex) {
    // as_const selects the const overload; without it this would call itself forever. The cast
    // below is legal because this object is not const.
    const auto quad = std::as_const(*this).Quad(characterIndex);
    return {const_cast<TextVertex*>(quad.data()), quad.size()};
}

std::span<const TextVertex> TextLayout::Quad(int characterIndex) const {
    if (characterIndex < 0 || characterIndex >= static_cast<int>(characters.size())) {
        throw IndexOutOfRangeError(
            fmt::format("Character {} does not exist ({} characters)", characterIndex, characters.size()));
    }
    const TextCharacter& character = characters[characterIndex];
    if (character.meshIndex < 0) return {};
    return std::span<const TextVertex>(meshes[character.meshIndex].vertices)
        .subspan(character.vertexIndex, 4);
}

Rect TextLayout::CurrentBounds() const {
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    for (const TextMesh& mesh : meshes) {
        for (const TextVertex& vertex : mesh.vertices) {
            minX = std::min(minX, vertex.position.x);
            minY = std::min(minY, vertex.position.y);
            maxX = std::max(maxX, vertex.position.x);
            maxY = std::max(maxY, vertex.position.y);
        }
    }
    // With no vertices the starting extremes never change, so minX stays above maxX.
    if (minX > maxX) return Rect();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void TextLayout::Clear() {
    characters.clear();
    lines.clear();
    for (TextMesh& mesh : meshes) {
        mesh.vertices.clear();
        mesh.indices.clear();
    }
    meshes.clear();
    preferredWidth = 0;
    preferredHeight = 0;
    renderedBounds = Rect();
}

}  // namespace Engine
