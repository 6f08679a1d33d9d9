// Engine-internal: the GLSL 3.30 sources of the built-in programs.
#pragma once

namespace gw::detail::glsl {

// Instanced meshes, after a "#version" line and the variant's defines: none (Low), HIGH (the
// sun's shadows, a sky-and-ground ambient, edges, haze) or OUTLINE (a two-tone line along the
// edges of the mesh's box). Attributes 0-2 come from the mesh, 3-8 from the
// per-instance stream.
inline constexpr const char* kMeshVertex = R"(
#if defined(HIGH) || defined(OUTLINE)
#define EDGES
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvTransform;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#ifdef EDGES
out vec3 vWorld;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec3 vScale;
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  // For a model = rotation x scale, the normal matrix is model x scale^-2.
  vec3 scaleSquared = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                           dot(model[2].xyz, model[2].xyz));
  vNormal = mat3(model) * (aNormal / max(scaleSquared, vec3(1e-12)));
  vUv = aUv * aUvTransform.xy + aUvTransform.zw;
  vColor = aColor;
  vec4 world = model * vec4(aPosition, 1.0);
#ifdef EDGES
  vWorld = world.xyz;
  vLocal = aPosition;
  vLocalNormal = aNormal;
  vScale = sqrt(scaleSquared);
#endif
  gl_Position = uViewProjection * world;
}
)";

// Colour is texture times instance colour times light, with light 1.0 when uLit is 0. At HIGH,
// sunVisibility() uses cascade 0 up to its end depth, then cascade 1, and fades to fully lit over
// the last fifth: for an end at 100, from depth 80 to 100. edgeDistance() measures in mesh units
// and scales to world units: extent 1, point at 0.75 and scale 2 give 0.5. OUTLINE measures its
// line in multiples of fwidth(edge), so it stays about as wide on screen at any distance: a dark
// core fading out by 2, a light rim by 3.5.
inline constexpr const char* kMeshFragment = R"(
#if defined(HIGH) || defined(OUTLINE)
#define EDGES
#endif
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;

#ifdef EDGES
in vec3 vWorld;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec3 vScale;
uniform vec3 uBoundsCenter;
uniform vec3 uBoundsExtents;
// World distance to the nearest edge of the mesh's bounding box, along a face that lies on the
// box; far off on faces that do not (a slope, a wheel's tread).
float edgeDistance() {
  vec3 n = abs(normalize(vLocalNormal));
  vec3 d = (uBoundsExtents - abs(vLocal - uBoundsCenter)) * vScale;
  if (n.x > 0.98) return min(d.y, d.z);
  if (n.y > 0.98) return min(d.x, d.z);
  if (n.z > 0.98) return min(d.x, d.y);
  return 1e3;
}
#endif

#ifdef HIGH
uniform sampler2DArrayShadow uShadowMap;
uniform mat4 uWorldToMap[2];
uniform float uCascadeEnd[2];
uniform float uTexelSize[2];
uniform float uDepthBias[2];
uniform float uMapTexel;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uHaze;
uniform vec2 uHazeRange;

// Four bilinear comparisons around the point: a soft edge about two texels wide.
float sunVisibility(vec3 n, float depth) {
  if (depth > uCascadeEnd[1]) return 1.0;
  int c = depth < uCascadeEnd[0] ? 0 : 1;
  // Off the surface along its normal: a surface never shades itself where its own depth, rounded
  // into the map, lands a little in front of it.
  vec3 p = vWorld + n * (uTexelSize[c] * 1.5);
  vec3 m = (uWorldToMap[c] * vec4(p, 1.0)).xyz * 0.5 + 0.5;
  float reference = m.z - uDepthBias[c];
  float lit = 0.0;
  lit += texture(uShadowMap, vec4(m.xy + vec2(-0.75, -0.75) * uMapTexel, float(c), reference));
  lit += texture(uShadowMap, vec4(m.xy + vec2(0.75, -0.75) * uMapTexel, float(c), reference));
  lit += texture(uShadowMap, vec4(m.xy + vec2(-0.75, 0.75) * uMapTexel, float(c), reference));
  lit += texture(uShadowMap, vec4(m.xy + vec2(0.75, 0.75) * uMapTexel, float(c), reference));
  return mix(lit * 0.25, 1.0, smoothstep(uCascadeEnd[1] * 0.8, uCascadeEnd[1], depth));
}
#endif

void main() {
  vec4 albedo = texture(uTexture, vUv) * vColor;
  vec3 lighting = vec3(1.0);
#ifdef EDGES
  float edge = edgeDistance();
  float edgePixel = fwidth(edge);
#endif
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    float direct = max(dot(n, uTowardsLight), 0.0);
#ifdef HIGH
    float depth = dot(vWorld - uCameraPosition, uCameraForward);
    if (direct > 0.0) direct *= sunVisibility(n, depth);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    // A dark band along a box's edges: touching blocks of one colour keep their seam.
    float band = clamp(max(0.03, 1.5 * edgePixel), 0.0, 0.1);
    lighting = (ambient + uLightColor * direct) * (1.0 - 0.32 * (1.0 - smoothstep(0.0, band, edge)));
#else
    lighting = uAmbient + uLightColor * direct;
#endif
  }
  vec3 color = albedo.rgb * lighting;
#ifdef HIGH
  color = mix(color, uHaze, smoothstep(uHazeRange.x, uHazeRange.y, length(vWorld - uCameraPosition)));
#endif
  fragColor = vec4(color, albedo.a);
#ifdef OUTLINE
  float core = 1.0 - smoothstep(1.0 * edgePixel, 2.0 * edgePixel, edge);
  float rim = 1.0 - smoothstep(2.0 * edgePixel, 3.5 * edgePixel, edge);
  fragColor = mix(fragColor, vec4(mix(albedo.rgb, vec3(1.0), 0.7), 0.95), rim * (1.0 - core));
  fragColor = mix(fragColor, vec4(albedo.rgb * 0.25, 1.0), core);
#endif
}
)";

// Depth from the sun, into one cascade of the shadow map.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uWorldToMap;
void main() { gl_Position = uWorldToMap * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

// The shadow framebuffer has no colour attachment, so there is nothing to output; depth comes from
// the rasteriser with the pass's polygon offset applied. Writing gl_FragDepth here would bypass
// that offset. No texture is read either, so a texture's alpha does not change the shadow a mesh
// casts.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// There is no model matrix and no widening here: vertices must arrive in world space with the
// ribbon's width already built in. The locations are this stream's own, with colour at 2, where
// meshes have it at 7, so the vertex array has to be set up to match.
inline constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Light, shadow and haze play no part, so a line keeps its colour at any distance. Alpha is
// multiplied too: 0.5 in the texture and 0.5 in the vertex give 0.25. How that mixes with the
// frame is up to the blend state at the draw.
inline constexpr const char* kLineFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// One triangle that covers the screen; each pixel looks up the sky along its view direction.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vDirection = far.xyz / far.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The direction is normalized for each pixel because interpolation does not keep its length. The
// power 0.6 makes the colour leave the horizon quickly: at up = 0.1 the weight is already about
// 0.25. Below the horizon `up` is negated, since pow() is undefined for a negative base. Both
// halves start from uHorizon, so they meet without a seam.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
  float up = normalize(vDirection).y;
  vec4 sky = up >= 0.0 ? mix(uHorizon, uTop, pow(up, 0.6)) : mix(uHorizon, uBottom, pow(-up, 0.6));
  fragColor = vec4(sky.rgb, 1.0);
}
)";

// Maps pixels to clip space without flipping y, so y counts up from the bottom edge. On an 800x600
// target (0, 0) becomes (-1, -1), (400, 300) the centre and (800, 600) the top right corner. Depth
// is the same for every vertex, so what lies on top is decided by draw order. uScreenSize must not
// be zero.
inline constexpr const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kOverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColor = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
}
)";

}  // namespace gw::detail::glsl
