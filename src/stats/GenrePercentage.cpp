#include "stats/GenrePercentage.h"

#include <cmath>
#include <cstdint>

int genrePercentage(int count, int total)
{
    if (count <= 0 || total <= 0)
        return 0;
    // A 32-bit product, as the bars have always formed it (wraps for counts
    // beyond 21 million).
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(count) * 100u);
    if (product < 0)
        return static_cast<int>(std::nearbyint(double(product) / double(total)));
    const int quotient = product / total;
    const std::int64_t twiceRemainder = 2 * std::int64_t(product % total);
    if (twiceRemainder > total || (twiceRemainder == total && quotient % 2 != 0))
        return quotient + 1;
    return quotient;
}
