#pragma once

namespace rotamap {

class CRotamapDoc;

// The five ways a map turns or mirrors, clockwise turns first. The batch's operations
// extend this list (batch_process.h), so the values are theirs as well.
enum class Transform { Rotate90, Rotate180, Rotate270, FlipX, FlipY };

inline constexpr Transform kTransforms[] = {Transform::Rotate90, Transform::Rotate180,
                                            Transform::Rotate270, Transform::FlipX,
                                            Transform::FlipY};

// Turns or mirrors the document in place; nothing changes on a map that cannot take it
// (CRotamapDoc::transformRefusal says why).
void applyTransform(CRotamapDoc& doc, Transform transform);

} // namespace rotamap
