#include "lighting/gl/lighting_shader.h"

namespace halvrost {

const std::string_view lighting_vertex_shader = R"glsl(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(2.0 * p - 1.0, 0.0, 1.0);
}
)glsl";

// Mirrors the processor functions of the source file `lighting`: surface_s, liquid_dim, spot,
// liquid_glow, halo_over and the value noise of smoke_noise. Records, codes and the tile layout are
// those of LitFrame.
const std::string_view lighting_fragment_shader = R"glsl(
#if PASS != 0
#error the half-size shadow passes are not part of this shader yet
#endif

uniform highp usampler2D uScreen;
uniform highp usampler2D uCode;
uniform highp sampler2D uPalette;
uniform highp sampler2D uItems;
uniform highp sampler2D uLights;
uniform highp sampler2D uBoxes;
uniform highp isampler2D uTiles;
uniform highp sampler2D uPuffs;
uniform highp sampler2D uAtlas;
uniform highp usampler2D uShadow;
uniform int uViewX, uViewY, uWidth, uHeight, uFlags, uTilesX, uHalfW, uHalfH;
uniform float uAmbient, uTime;

out vec4 fragColour;

const float K = 3.266;
const vec3 TO_VIEWER = vec3(0.6124, 0.6124, 0.5);
const vec3 RIGHT = vec3(0.7071, -0.7071, 0.0);
const vec3 UP = vec3(-0.3536, -0.3536, 0.8660);
const vec3 RAY_STEP = vec3(0.5, 0.5, K / 8.0);
const int SHADOWS = 1, SPRITE_CUT = 2, BUMP = 4, SMOKE = 8;
const int TILE = 32, TILE_HEADER = 6;  // LitFrame::kTile, LitFrame::kTileHeader
const vec3 LIQUID_TINT = vec3(0.35, 1.0, 0.15);
const float LIQUID_GLOW = 2.0;
const float LIQUID_DIM = 0.9;                     // kLiquidDim
const float HALO_GAIN = 0.1, HALO_DEPTH = 16.0;  // kHaloGain, kHaloDepth

// Element i of a record texture; a record of n groups starts at element index x n.
vec4 itemGroup(int item, int g) { int i = item * 4 + g; return texelFetch(uItems, ivec2(i & 1023, i >> 10), 0); }
vec4 lightGroup(int l, int g) { int i = l * 6 + g; return texelFetch(uLights, ivec2(i & 1023, i >> 10), 0); }
int tileInt(int i) { return texelFetch(uTiles, ivec2(i & 1023, i >> 10), 0).r; }

// The palette is uploaded as 0x00RRGGBB words, so its texels hold blue, green, red.
vec3 srgb(uint v) { return texelFetch(uPalette, ivec2(int(v), 0), 0).bgr; }
vec3 lin(uint v) { return pow(srgb(v), vec3(2.2)); }
float lum(uint v) { return sqrt(dot(lin(v), vec3(0.3, 0.59, 0.11))); }

// smoothstep as the processor computes it.
float smooth01(float e0, float e1, float v) {
    float t = clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

vec3 unitOrUp(vec3 v) {
    float len = sqrt(dot(v, v));
    return len <= 1e-6 ? vec3(0.0, 0.0, 1.0) : v * (1.0 / len);
}

// The lattice hash and value noise of smoke_noise.
uint lightingHash(uint x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    return x;
}
float lattice(uint x, uint y, uint z) {
    uint h = lightingHash((x * 73856093u) ^ (y * 19349663u) ^ (z * 83492791u));
    h ^= h >> 16;
    return float(h & 0xFFFFFFu) / 16777215.0;
}
float lerp1(float a, float b, float t) { return a + (b - a) * t; }
float noise(vec3 v) {
    vec3 f = floor(v);
    vec3 t = v - f;
    t = t * t * (3.0 - 2.0 * t);
    uint x = uint(int(clamp(f.x, -1.0e9, 1.0e9)));
    uint y = uint(int(clamp(f.y, -1.0e9, 1.0e9)));
    uint z = uint(int(clamp(f.z, -1.0e9, 1.0e9)));
    float x00 = lerp1(lattice(x, y, z), lattice(x + 1u, y, z), t.x);
    float x10 = lerp1(lattice(x, y + 1u, z), lattice(x + 1u, y + 1u, z), t.x);
    float x01 = lerp1(lattice(x, y, z + 1u), lattice(x + 1u, y, z + 1u), t.x);
    float x11 = lerp1(lattice(x, y + 1u, z + 1u), lattice(x + 1u, y + 1u, z + 1u), t.x);
    return lerp1(lerp1(x00, x10, t.y), lerp1(x01, x11, t.y), t.z);
}

// liquid_glow
float liquidGlow(vec3 p, float t) {
    vec3 v = vec3(p.x / 170.0 + 0.06 * t, p.y / 170.0 - 0.04 * t, 0.12 * t);
    float n = 0.65 * noise(v) + 0.35 * noise(vec3(2.1 * v.x + 5.2, 2.1 * v.y + 1.3, 1.7 * v.z));
    return (0.35 + 0.9 * smooth01(0.3, 0.75, n)) * (0.85 + 0.15 * sin(1.1 * t));
}

// spot
float spotCone(int l, vec3 to, float dist) {
    vec3 direction = lightGroup(l, 3).xyz;
    if (direction == vec3(0.0)) return 1.0;
    return smooth01(lightGroup(l, 3).w, lightGroup(l, 2).w, -dot(to, direction) / max(dist, 0.001));
}

// liquid_dim over a list of tile entries with a stride.
float liquidDim(vec3 p, int first, int count, int stride) {
    float strongest = 0.0;
    for (int k = 0; k < count; ++k) {
        int l = tileInt(first + k * stride);
        vec4 at = lightGroup(l, 0);
        float dim = lightGroup(l, 4).z;
        if (dim <= 0.0 || at.w <= 0.0) continue;
        vec3 to = at.xyz - p;
        float f = 1.0 - dot(to, to) / (at.w * at.w);
        if (f <= 0.0) continue;
        strongest = max(strongest, dim * smooth01(0.0, 0.5, f));
    }
    return 1.0 - LIQUID_DIM * strongest;
}

struct Surface {
    vec3 p;
    vec3 n;
    int face;  // 0 top, 1 the +x side, 2 the +y side, 3 billboard
};

// surface_s, with bump from the screen neighbours that show the same item.
Surface surfaceAt(int item, ivec2 pix, float sx, float sy, uint v) {
    vec4 box = itemGroup(item, 0);
    vec4 heights = itemGroup(item, 1);
    int flags = int(heights.z);
    bool billboard = (flags & 1) != 0;
    Surface s;
    float t;
    if ((flags & 9) == 8) {  // lying: the top's plane
        t = 8.0 * (heights.y + sy);
        s.face = 0;
    } else {
        float near = max(max(2.0 * box.x - 4.0 * sx, 2.0 * box.z + 4.0 * sx), 8.0 * (heights.x + sy));
        float ux = 2.0 * box.y - 4.0 * sx, uy = 2.0 * box.w + 4.0 * sx, uz = 8.0 * (heights.y + sy);
        float far = min(min(ux, uy), uz);
        if (!billboard && far >= near - 24.0) {
            t = far;
            s.face = far == uz ? 0 : (far == ux ? 1 : 2);
        } else {
            t = (box.x + box.y + box.z + box.w) / 2.0;
            s.face = 3;
        }
    }
    s.p = vec3((t + 4.0 * sx) / 2.0, (t - 4.0 * sx) / 2.0, (t / 8.0 - sy) * K);
    if (s.face == 0) s.n = vec3(0.0, 0.0, 1.0);
    else if (s.face == 1) s.n = vec3(1.0, 0.0, 0.0);
    else if (s.face == 2) s.n = vec3(0.0, 1.0, 0.0);
    else {
        vec4 place = itemGroup(item, 2);
        vec4 origin = itemGroup(item, 3);
        int w = int(place.z), h = int(place.w);
        int column = uViewX + pix.x - int(origin.x);
        int row = uViewY + pix.y - int(origin.y);
        if ((flags & 2) != 0) column = w - 1 - column;
        if (column < 0 || row < 0 || column >= w || row >= h) {
            s.n = vec3(0.0, 0.0, 1.0);
        } else {
            vec4 texel = texelFetch(uAtlas, ivec2(int(place.x) + column, int(place.y) + row), 0);
            float nx = (round(texel.g * 255.0) - 128.0) / 127.0;
            if ((flags & 2) != 0) nx = -nx;
            float ny = (round(texel.b * 255.0) - 128.0) / 127.0;
            float nz = sqrt(max(0.05, 1.0 - nx * nx - ny * ny));
            s.n = unitOrUp(RIGHT * nx + UP * ny + TO_VIEWER * nz);
        }
    }
    if ((uFlags & BUMP) != 0) {
        uint code = uint(item);
        float own = lum(v);
        float around[4];
        ivec2 offsets[4] = ivec2[4](ivec2(-1, 0), ivec2(1, 0), ivec2(0, -1), ivec2(0, 1));
        for (int k = 0; k < 4; ++k) {
            ivec2 q = pix + offsets[k];
            around[k] = own;
            if (q.x < 0 || q.y < 0 || q.x >= uWidth || q.y >= uHeight) continue;
            if (texelFetch(uCode, q, 0).r != code) continue;
            around[k] = lum(texelFetch(uScreen, q, 0).r);
        }
        float gx = (around[1] - around[0]) / 2.0;
        float gy = (around[3] - around[2]) / 2.0;
        vec3 tr = unitOrUp(RIGHT - s.n * dot(RIGHT, s.n));
        vec3 tu = unitOrUp(UP - s.n * dot(UP, s.n));
        s.n = unitOrUp(s.n - tr * (2.5 * gx) + tu * (2.5 * gy));
    }
    return s;
}

// light_pixel without shadows: the tile's light entries lighting one surface point.
vec3 lightPixel(uint v, Surface s, bool liquid, int first, int count) {
    float a = uAmbient * (liquid ? 1.0 : liquidDim(s.p, first, count, 3));
    vec3 light = vec3(a, 1.02 * a, 1.12 * a);
    for (int k = 0; k < count; ++k) {
        int l = tileInt(first + k * 3);
        if (liquid && lightGroup(l, 2).z != 0.0) continue;
        vec4 at = lightGroup(l, 0);
        vec3 to = at.xyz - s.p;
        float d2 = dot(to, to), r2 = at.w * at.w;
        if (d2 >= r2) continue;
        float dist = max(sqrt(d2), 0.001);
        float ndl = dot(s.n, to) / dist;
        if (ndl <= 0.0) continue;
        float cone = spotCone(l, to, dist);
        if (cone <= 0.0) continue;
        float f = 1.0 - d2 / r2;
        light += lightGroup(l, 1).rgb * (ndl * f * f * cone);
    }
    vec3 base = lin(v);
    vec3 colour = base * light;
    if (v >= 1u && v <= 14u) colour += base;  // the glowing colours
    if (liquid) colour += base * LIQUID_TINT * (LIQUID_GLOW * liquidGlow(s.p, uTime));
    return colour;
}

// halo_over
vec3 haloOver(vec3 colour, float sx, float sy, bool clip, float s, float ownItem, bool billboard, int first,
              int count) {
    vec3 a = vec3(2.0 * sx, -2.0 * sx, -sy * K);
    float bb = dot(RAY_STEP, RAY_STEP);
    for (int k = 0; k < count; ++k) {
        int l = tileInt(first + k);
        vec4 halo = lightGroup(l, 4);
        float h = halo.x;
        if (h <= 0.0) continue;
        vec4 tint = lightGroup(l, 1);
        vec3 d = a - lightGroup(l, 0).xyz;
        float mid = -dot(RAY_STEP, d) / bb;
        float behind = 1.0;
        if (clip && tint.w != ownItem && mid < s - HALO_DEPTH) {
            if (!billboard) continue;
            float t = (s - HALO_DEPTH - mid) * sqrt(bb) / h;
            behind = exp(-t * t);
        }
        vec3 e = d + RAY_STEP * mid;
        float q = dot(e, e) / (h * h);
        if (q >= 9.0) continue;
        float edge = 1.0 - q / 9.0;
        colour += tint.rgb * (HALO_GAIN * halo.y * exp(-q) * edge * edge * behind);
    }
    return colour;
}

void main() {
    ivec2 pix = ivec2(gl_FragCoord.xy);
    uint code = texelFetch(uCode, pix, 0).r;
    uint v = texelFetch(uScreen, pix, 0).r;
    if (code == 0xFFFFu) {  // drawn over after the capture: shown unchanged
        vec3 c = srgb(v);
        fragColour = vec4(c.b, c.g, c.r, 1.0);
        return;
    }
    int tile = (pix.y / TILE) * uTilesX + pix.x / TILE;
    int header = tile * TILE_HEADER;
    float sx = float(uViewX + pix.x) + 0.5, sy = float(uViewY + pix.y) + 0.5;
    bool lit = code < 0xFFF0u;
    vec3 colour;
    float s = 0.0;
    float ownItem = 0.0;
    bool billboard = false;
    if (code == 0xFFFDu) colour = lin(v);
    else if (!lit) colour = lin(v) * uAmbient;
    else {
        int item = int(code);
        Surface surface = surfaceAt(item, pix, sx, sy, v);
        vec4 heights = itemGroup(item, 1);
        int flags = int(heights.z);
        colour = lightPixel(v, surface, (flags & 4) != 0, tileInt(header), tileInt(header + 1));
        s = surface.p.x + surface.p.y;
        ownItem = heights.w;
        billboard = (flags & 1) != 0;
    }
    colour = haloOver(colour, sx, sy, lit, s, ownItem, billboard, tileInt(header + 2), tileInt(header + 3));
    vec3 shown = pow(clamp(colour, 0.0, 1.0), vec3(1.0 / 2.2));
    fragColour = vec4(shown.b, shown.g, shown.r, 1.0);
}
)glsl";

}  // namespace halvrost
