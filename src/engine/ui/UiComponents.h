#pragma once

namespace Engine {

/// Makes the interface's components known to scene files and templates by their type names
/// ("RectTransform", "Canvas", "Image", "Button", ...). Call once at start-up.
void RegisterUiComponents();

/// Draws the canvases in the renderer's two overlay passes from now on; call once at start-up.
void InstallUiDrawing();

}  // namespace Engine
