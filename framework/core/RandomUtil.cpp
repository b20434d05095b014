/*
 * Keeps the shared generator in a function-local static and hands out references.
 */
#include "framework/core/RandomUtil.h"

namespace Framework {

NoiseRandom& RandomUtil::Random() {
    static NoiseRandom random;
    return random;
}

}  // namespace Framework
