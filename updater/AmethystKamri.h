#pragma once

// The updater's look, "Amethyst Kamri": the Fusion style in amethyst
// colours (violet surfaces, a light input field, a deep purple selection),
// set for the whole program before its window is made.
void applyAmethystKamriLook();
