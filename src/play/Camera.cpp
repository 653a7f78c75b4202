/*
 * Converts between window pixels and the world and keeps the view's zoom and centre within their
 * limits.
 */
#include "play/Camera.h"

#include <algorithm>
#include <cmath>

namespace verda {

Vec2 Camera::screenToWorld(int x, int y, int width, int height) const
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Both axes are divided by half the height, so a pixel covers the same distance either way; y
    // is flipped because pixels count downward. At 800 x 600, zoom 0.5 and centre 0, the top edge
    // is at y = 2.
    return {((static_cast<float>(x) - 0.5f * w) * 2.0f / h) / zoom + centre.x,
            centre.y + (1.0f - 2.0f * static_cast<float>(y) / h) / zoom};
}

void Camera::zoomBy(float factor)
{
    setZoomClamped(zoom * factor);
}

void Camera::setZoomClamped(float value)
{
    zoom = std::min(std::max(value, MinZoom * screenFit), MaxZoom * screenFit);
}

void Camera::fitScreen(float fit)
{
    // The limits scale by the same ratio, so a zoom within them stays within them without
    // clamping.
    zoom *= fit / screenFit;
    screenFit = fit;
}

void Camera::panFrom(Vec2 startCentre, Vec2 pressPoint, Vec2 currentPoint, const Bounds& bounds)
{
    centre = clampInto(startCentre + pressPoint - currentPoint, bounds);
}

Vec2 clampInto(Vec2 point, const Bounds& bounds)
{
    return {std::min(std::max(point.x, bounds.minX), bounds.maxX),
            std::min(std::max(point.y, bounds.minY), bounds.maxY)};
}

Vec2 unrotated(Vec2 viewPoint, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * viewPoint.x + s * viewPoint.y, -s * viewPoint.x + c * viewPoint.y};
}

} // namespace verda
