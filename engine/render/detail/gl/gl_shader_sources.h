// Engine-internal: the GLSL 3.30 sources of the built-in programs.
#pragma once

namespace gw::detail::glsl {

// Instanced meshes. Attributes 0-2 come from the mesh, 3-8 from the per-instance stream.
inline constexpr const char* kMeshVertex = R"(#version 330 core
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
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  // For a model = rotation x scale, the normal matrix is model x scale^-2.
  vec3 scaleSquared = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                           dot(model[2].xyz, model[2].xyz));
  vNormal = mat3(model) * (aNormal / max(scaleSquared, vec3(1e-12)));
  vUv = aUv * aUvTransform.xy + aUvTransform.zw;
  vColor = aColor;
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 albedo = texture(uTexture, vUv) * vColor;
  vec3 lighting = vec3(1.0);
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    lighting = uAmbient + uLightColor * max(dot(n, uTowardsLight), 0.0);
  }
  fragColor = vec4(albedo.rgb * lighting, albedo.a);
}
)";

// There is no model matrix, so positions must already be in world space. The attribute locations
// have to match the layout set up in GlLinePass.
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

// Texture and vertex colour multiply in all four channels, so alphas of 0.5 and 0.5 give 0.25.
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

// Blends from the horizon colour to the top or bottom colour by the height of the view direction,
// from -1 to 1. The exponent makes the change quickest near the horizon: a height of 0.25 is
// already about 0.44 of the way. Negating the height below the horizon matters because pow() is
// undefined for a negative base. Alpha is fixed at 1, so the sky starts the frame opaque.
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

// Maps pixels to clip space: on a target 800 wide, x = 0, 400 and 800 become -1, 0 and 1. The y
// axis is handled alike, so y = 0 is the bottom edge and callers must supply positions that way
// up.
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

// An alpha-only image carries its coverage in the red channel: the vertex gives the colour, and
// red scales its alpha, so 0.8 with a texel of 0.5 gives 0.4. Other images multiply with the
// vertex colour channel by channel. Without the switch, a one-channel texture would tint the
// colour instead of masking it.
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
