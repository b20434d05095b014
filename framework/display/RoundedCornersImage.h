#pragma once
// An image drawn as a 3 × 3 grid whose corner cells have a fixed size, so one
// small disc texture gives rounded rectangles of any size; each corner can be
// switched off (drawn square in the texture's centre colour). The edge and
// centre cells stretch the texture's middle line.
//   rounded->_angleSize = 20;  rounded->_topLeft = false;
// The mesh also carries what a rounding material needs: the position mapped
// onto the sprite's UV rectangle (second UV), the rectangle size with
// height / width (normal) and a fixed tangent.
#include "engine/core/Math.h"
#include "engine/serialize/FieldTable.h"
#include "engine/ui/Image.h"

namespace Framework::Display {

class RoundedCornersImage : public Engine::Image {
    ENGINE_TYPE(RoundedCornersImage, Engine::Image)
public:
    static constexpr int VERTEX_COUNT = 36;
    static constexpr Engine::Vector4 DEFAULT_TANGENT{1, 0, 0, -1};

    static void DescribeFields(Engine::Fields<RoundedCornersImage>& fields);

    void PopulateMesh(Engine::UiMesh& mesh) const override;
    // The mesh for `area` with the sprite's UV rectangle `uvLimits`.
    void BuildRoundedMesh(Engine::UiMesh& mesh, const Engine::Rect& area, const Engine::Rect& uvLimits) const;

    // The corner size in local units (not clamped to the rectangle).
    float _angleSize = 20;
    bool _topLeft = true;
    bool _topRight = true;
    bool _bottomRight = true;
    bool _bottomLeft = true;
};

}  // namespace Framework::Display
