#pragma once

class QComboBox;

// A list box whose empty field shows its hint: the placeholder follows the
// tooltip, so when the language switch sets the hint, the text inside the
// box changes with it.
namespace HintPlaceholder {

void follow(QComboBox* box);

} // namespace HintPlaceholder
