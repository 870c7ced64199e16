#pragma once

#include <QString>

// The text with every trace of the key masked, as typed and as it travels
// percent-encoded in an address. For reasons a transfer gives before they
// reach the log book or a box: the key is the user's and goes nowhere else.
QString withoutKey(const QString& text, const QString& key);
