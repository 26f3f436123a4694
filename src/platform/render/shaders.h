/*
 * Holds the GLSL sources for meshes, ground shadows, particles and the UI, as pairs of a vertex
 * and a fragment shader. No source carries a version line, so kVersion has to stand in front of
 * each when it is compiled. Within a pair the outputs of the vertex shader must match the inputs
 * of the fragment shader by name and type. Vertex buffers must follow the layout locations written
 * here. The fragment shaders set a default float precision because OpenGL ES has none for them.
 */
#pragma once

namespace platform::shaders {

// GLSL for OpenGL 3.3 core, written within what OpenGL ES 3.0 also accepts: only the version
// line differs on a phone.
inline constexpr const char* kVersion = "#version 330 core\n";

// Dividing by the squared length of each axis and then multiplying by the axis leaves the inverse
// scale: with a scale of 2 along x, scale2.x is 4 and the normal's x becomes x / 4 * 2, half of
// what it was. This holds only while the model's axes are perpendicular, so a sheared matrix would
// light wrongly. The 1e-8 floor avoids a division by zero for a flattened axis. The result is not
// of unit length; the fragment shader normalizes it.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmissive;  // rgb emissive, w = 1 when lit
layout(location = 8) in float aLitByCircles;  // 1: darkened outside the lit circles
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmissive;
out vec3 vWorld;
out float vLitByCircles;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Normals go through the inverse of the scale (a rotation times a scale inverted and
    // transposed), so the slopes of scaled spheres and bevels light as they look.
    mat3 linear = mat3(model);
    vec3 scale2 = max(vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                           dot(linear[2], linear[2])), vec3(1e-8));
    vNormal = linear * (aNormal / scale2);
    vColor = aColor;
    vEmissive = aEmissive;
    vWorld = world.xyz;
    vLitByCircles = aLitByCircles;
    gl_Position = uViewProjection * world;
}
)";

// Room for this many lit circles; keep equal to GroundLight::kMaxCircles.
inline constexpr int kMaxLitCircles = 32;

// uLightDirection must have unit length, as the diffuse term does not normalize it. With an
// emissive w of 0 the plain colour is used, without light, shade or rim. In CircleLight a radius
// of 5 and a softness of 1 give full light up to distance 4, 0.5 at 4.5 and none from 5 on. The
// brightest circle wins, so overlapping ones do not add up. The array length is a literal 32 that
// must equal kMaxLitCircles, and uCircleCount must not exceed it. Ground darkening comes last, so
// it dims emissive colour too.
inline constexpr const char* kMeshFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmissive;
in highp vec3 vWorld;
in float vLitByCircles;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform highp vec3 uEye;  // the camera's position
uniform vec4 uRim;        // rim light: rgb colour, w strength
// Ground light: rgb multiplies unlit ground, w is the edge softness; off while w < 0.
uniform vec4 uGroundLight;
uniform int uCircleCount;
uniform highp vec3 uCircles[32];  // world x, z and radius
out vec4 outColor;

// 1 inside some circle, 0 outside all, fading over the softness just inside each edge.
float CircleLight() {
    float light = 0.0;
    for (int i = 0; i < uCircleCount; ++i) {
        highp vec3 c = uCircles[i];
        highp float d = length(vWorld.xz - c.xy);
        float inner = max(c.z - uGroundLight.w, 0.0);
        float t = clamp(float(d - inner) / max(c.z - inner, 0.0001), 0.0, 1.0);
        light = max(light, 1.0 - t * t * (3.0 - 2.0 * t));
    }
    return light;
}

void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float sky = 0.8 + 0.2 * n.y;  // a little more light from above
    // Contact shade: faces that do not look up darken towards the ground, as if the ground
    // kept light from them; the ground itself and tops are left alone.
    float contact = mix(0.6, 1.0, smoothstep(0.0, 0.8, vWorld.y));
    float shade = mix(contact, 1.0, max(n.y, 0.0));
    // Rim: faces turned away from the eye catch a thin light, so figures stand off the ground.
    float facing = clamp(dot(n, normalize(uEye - vWorld)), 0.0, 1.0);
    float rim = uRim.w * pow(1.0 - facing, 3.0);
    vec3 lit = vColor.rgb * (uAmbient * sky + uLightColor * diffuse) * shade + uRim.rgb * rim;
    vec3 rgb = mix(vColor.rgb, lit, vEmissive.w) + vEmissive.rgb;
    if (uGroundLight.w >= 0.0 && vLitByCircles > 0.5) {
        rgb = mix(rgb * uGroundLight.rgb, rgb, CircleLight());
    }
    outColor = vec4(rgb, vColor.a);
}
)";

// The corner is scaled by the two half axes, so axes (2, 0) and (0, 1) put corner (1, 1) at an
// offset of x 2, z 1. vCorner stays unscaled, which makes its length 1 on the ellipse's rim
// whatever the axes are; the quad's corners lie beyond that and come out transparent. The fragment
// shader's fade * (2 - fade) keeps the middle dense: a fade of 0.5 still gives 0.75 of the
// opacity.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;     // -1..1
layout(location = 1) in vec4 aPlacement;  // x, y, z of the centre, opacity
layout(location = 2) in vec4 aAxes;       // the ellipse's half axes on the ground: x, z and x, z
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vOpacity;
void main() {
    vCorner = aCorner;
    vOpacity = aPlacement.w;
    vec2 offset = aAxes.xy * aCorner.x + aAxes.zw * aCorner.y;
    vec3 world = aPlacement.xyz + vec3(offset.x, 0.0, offset.y);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Dense under the middle, thinning out softly to nothing at the rim.
inline constexpr const char* kShadowFragment = R"(
precision mediump float;
in vec2 vCorner;
in float vOpacity;
out vec4 outColor;
void main() {
    float r = length(vCorner);
    float fade = 1.0 - smoothstep(0.1, 1.0, r);
    float alpha = vOpacity * fade * (2.0 - fade);
    outColor = vec4(0.02, 0.03, 0.08, alpha);
}
)";

// The size is the sprite's full width: the corners run from -1 to 1 and are scaled by half of it,
// so a size of 2 reaches 1 unit to each side. This needs uCameraRight and uCameraUp to be of unit
// length. The fragment shader discards nearly invisible pixels, which then write neither colour
// nor depth.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;     // -1..1
layout(location = 1) in vec4 aPlacement;  // world x, y, z and size
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;  // world axes of the camera, so sprites face it
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vec3 side = uCameraRight * aCorner.x + uCameraUp * aCorner.y;
    gl_Position = uViewProjection * vec4(aPlacement.xyz + side * (0.5 * aPlacement.w), 1.0);
}
)";

// A soft round sprite: solid in the middle, fading to nothing at the rim.
inline constexpr const char* kParticleFragment = R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.2, 1.0, length(vCorner)));
    if (alpha <= 0.004) {
        discard;
    }
    outColor = vec4(vColor.rgb, alpha);
}
)";

// Maps pixels to clip space without flipping y, so (0, 0) is the lower left corner of the screen
// and y grows upwards; on a screen 1920 wide, x = 960 lands at 0. Half size, shape and extra
// values are interpolated like the rest, so each vertex of a rectangle must carry the same ones,
// apart from the atlas coordinates.
inline constexpr const char* kUIVertex = R"(
layout(location = 0) in vec2 aPosition;  // pixels
layout(location = 1) in vec2 aLocal;     // pixels from the rectangle's centre
layout(location = 2) in vec2 aHalfSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;     // kind, radius or thickness, fill method, fill amount
layout(location = 5) in vec4 aExtra;     // fill reversed, unused, atlas u, atlas v
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vHalfSize;
out vec4 vColor;
out vec4 vShape;
out vec4 vExtra;
void main() {
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vColor = aColor;
    vShape = aShape;
    vExtra = aExtra;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Kind 4 takes its alpha from the atlas and ignores the fill. The other kinds compute d, the
// distance to the edge in pixels, negative inside, and 0.5 - d turns it into an edge one pixel
// wide. A ring with outer radius 10 and thickness 4 covers distances 6 to 10. The fill cuts away
// what lies beyond the amount: method 1 runs from the left, 2 from the bottom, 3 clockwise from
// the top, where a point straight to the right has along = 0.25. Adding 0.5 before int() rounds,
// as interpolation may leave 3 slightly below 3.
inline constexpr const char* kUIFragment = R"(
precision mediump float;
in vec2 vLocal;
in vec2 vHalfSize;
in vec4 vColor;
in vec4 vShape;
in vec4 vExtra;
uniform sampler2D uFont;
out vec4 outColor;
const float PI = 3.14159265;
void main() {
    int kind = int(vShape.x + 0.5);
    float alpha = 1.0;
    if (kind == 4) {
        alpha = texture(uFont, vExtra.zw).r;
    } else {
        float d = -1.0;
        if (kind == 1) {
            float r = min(vShape.y, min(vHalfSize.x, vHalfSize.y));
            vec2 q = abs(vLocal) - (vHalfSize - vec2(r));
            d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        } else if (kind == 2) {
            d = length(vLocal) - min(vHalfSize.x, vHalfSize.y);
        } else if (kind == 3) {
            float outer = min(vHalfSize.x, vHalfSize.y);
            float t = min(vShape.y, outer);
            d = abs(length(vLocal) - (outer - t * 0.5)) - t * 0.5;
        } else {
            vec2 q = abs(vLocal) - vHalfSize;
            d = max(q.x, q.y);
        }
        alpha = clamp(0.5 - d, 0.0, 1.0);
        int method = int(vShape.z + 0.5);
        bool reversed = vExtra.x > 0.5;
        float along = 0.0;
        if (method == 1) {
            along = (vLocal.x + vHalfSize.x) / max(2.0 * vHalfSize.x, 0.001);
        } else if (method == 2) {
            along = (vLocal.y + vHalfSize.y) / max(2.0 * vHalfSize.y, 0.001);
        } else if (method == 3) {
            along = fract(atan(vLocal.x, vLocal.y) / (2.0 * PI) + 1.0);
        }
        if (method != 0) {
            if (reversed) {
                along = 1.0 - along;
            }
            if (along > vShape.w) {
                alpha = 0.0;
            }
        }
    }
    outColor = vec4(vColor.rgb, vColor.a * alpha);
    if (outColor.a <= 0.002) {
        discard;
    }
}
)";

}  // namespace platform::shaders
