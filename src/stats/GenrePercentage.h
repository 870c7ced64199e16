#pragma once

// The share of a genre bucket in per cent, as its bar shows it: 0 when the
// bucket is empty, otherwise count * 100 / total rounded to the nearest whole
// number with halves going to the even neighbour (12.5 -> 12, 37.5 -> 38).
// The product count * 100 is formed in 32-bit arithmetic. A total of 0 or
// less gives 0 rather than a division by zero.
int genrePercentage(int count, int total);
