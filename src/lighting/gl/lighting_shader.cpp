/*
 * Holds the two GLSL texts the programs compile; neither has a #version line, which compile_stage
 * prepends together with the quality defines. The fragment text reads everything through
 * texelFetch: a pixel's code picks its item record, surfaceAt rebuilds a point and normal from the
 * screen position, and lightPixel adds the tile's lights, whose shadows are traced against boxes
 * or, in PASS 2, blended from the half-size texture. Halos and then smoke are added along the view
 * ray, and the result is gamma-encoded and written as blue, green, red. Each tile header holds six
 * ints: first and count of its light entries (three ints each: light, first box, box count), of
 * its halos and of its puffs.
 */
#include "lighting/gl/lighting_shader.h"

namespace halvrost {

// gl_VertexID 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the positions are (-1,-1), (3,-1) and
// (-1,3): one triangle whose clipped part covers the whole viewport. Draws therefore pass three
// vertices and no attributes.
const std::string_view lighting_vertex_shader = R"glsl(
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(2.0 * p - 1.0, 0.0, 1.0);
}
)glsl";

// Mirrors the processor functions of the source file `lighting`: surface_s, liquid_dim, spot,
// liquid_glow, halo_over, box_hides, occluded, beam_meets, seen_share, pixel_jitter, smoke_noise,
// light_at and smoke_over. Records, codes and the tile layout are those of LitFrame. PASS 1 writes
// the half-size shadow texels, PASS 2 draws the picture with them, PASS 0 draws it in one pass.
const std::string_view lighting_fragment_shader = R"glsl(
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

#if PASS == 1
out uvec4 shadowTexel;
#else
out vec4 fragColour;
#endif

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
const int SHADOW_LIGHTS = 24;                    // lights per tile the half-size shadows hold
const vec3 HOT_GLOW = vec3(1.0, 0.45, 0.12);

// Element i of a record texture; a record of n groups starts at element index x n.
vec4 itemGroup(int item, int g) { int i = item * 4 + g; return texelFetch(uItems, ivec2(i & 1023, i >> 10), 0); }
vec4 lightGroup(int l, int g) { int i = l * 6 + g; return texelFetch(uLights, ivec2(i & 1023, i >> 10), 0); }
vec4 boxGroup(int b, int g) { int i = b * 4 + g; return texelFetch(uBoxes, ivec2(i & 1023, i >> 10), 0); }
vec4 puffGroup(int p, int g) { int i = p * 4 + g; return texelFetch(uPuffs, ivec2(i & 1023, i >> 10), 0); }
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

// inverse_direction: a component of magnitude 1e-6 or less counts as 1e-6.
vec3 inverseDirection(vec3 d) {
    return vec3(1.0) / vec3(abs(d.x) <= 1e-6 ? 1e-6 : d.x, abs(d.y) <= 1e-6 ? 1e-6 : d.y,
                            abs(d.z) <= 1e-6 ? 1e-6 : d.z);
}

// A sample point turned to face the viewer about the box's vertical centre line.
vec3 turnedToViewer(int b, vec3 q) {
    vec3 low = boxGroup(b, 0).xyz, high = boxGroup(b, 1).xyz;
    float cx = (low.x + high.x) * 0.5, cy = (low.y + high.y) * 0.5;
    float across = (q.x - cx) - (q.y - cy), along = (q.x - cx) + (q.y - cy);
    float r = sqrt((across * across + along * along) * 0.5);
    if (across < 0.0) r = -r;
    return vec3(cx + r, cy - r, q.z);
}

bool spriteOpaqueAt(int b, vec3 q) {
    vec4 place = boxGroup(b, 2), origin = boxGroup(b, 3);
    int w = int(place.z), h = int(place.w);
    int sx = int(floor((q.x - q.y) * 0.25));
    int sy = int(floor((q.x + q.y) * 0.125 - q.z * (1.0 / K)));
    bool flipped = boxGroup(b, 1).w != 0.0;
    int column = flipped ? int(origin.x) + w - 1 - sx : sx - int(origin.x);
    int row = sy - int(origin.y);
    if (column < 0 || row < 0 || column >= w || row >= h) return false;
    return texelFetch(uAtlas, ivec2(int(place.x) + column, int(place.y) + row), 0).r > 0.5;
}

// box_hides: the segment from o along dir, between 0.001 and 0.98 of the way, meets the box and,
// with the sprite cut, an opaque texel of its sprite.
bool boxHides(int b, vec3 o, vec3 dir, vec3 inv) {
    vec3 low = boxGroup(b, 0).xyz, high = boxGroup(b, 1).xyz;
    vec3 a = (low - o) * inv, c = (high - o) * inv;
    vec3 near = min(a, c), far = max(a, c);
    float t0 = max(max(max(0.001, near.x), near.y), near.z);
    float t1 = min(min(min(0.98, far.x), far.y), far.z);
    if (t0 > t1) return false;
    vec4 origin = boxGroup(b, 3);
    if ((uFlags & SPRITE_CUT) == 0 || origin.z == 0.0) return true;
    bool character = origin.w != 0.0;
    int steps = character ? 8 : 5;
    for (int k = 0; k < steps; ++k) {
        float t = t0 + (t1 - t0) * ((float(k) + 0.5) / float(steps));
        vec3 q = o + dir * t;
        if (character) q = turnedToViewer(b, q);
        if (spriteOpaqueAt(b, q)) return true;
    }
    return false;
}

// beam_meets: whether the box can hide part of the light's rectangle of half sizes a around c.
bool beamMeets(int b, vec3 o, vec3 c, vec2 a) {
    vec3 low = boxGroup(b, 0).xyz, high = boxGroup(b, 1).xyz;
    float dz = c.z - o.z;
    float t0 = 0.001, t1 = 0.98;
    if (abs(dz) > 0.001) {
        float ta = (low.z - o.z) / dz, tb = (high.z - o.z) / dz;
        t0 = max(0.001, min(ta, tb));
        t1 = min(0.98, max(ta, tb));
        if (t0 > t1) return false;
    } else if (o.z < low.z || o.z > high.z) {
        return false;
    }
    vec2 nearer = c.xy - a - o.xy, farther = c.xy + a - o.xy;
    vec2 lo = o.xy + min(t0 * nearer, t1 * nearer), hi = o.xy + max(t0 * farther, t1 * farther);
    return lo.x <= high.x && hi.x >= low.x && lo.y <= high.y && hi.y >= low.y;
}

// The boxes of the own item and of the light's owner cast no shadow on them.
bool skippedBox(int b, float ownItem, float owner) {
    float item = boxGroup(b, 0).w;
    return item == ownItem || (owner != 0.0 && item == owner);
}

// pixel_jitter
float pixelJitter(ivec2 pix) {
    return fract(52.982918 * fract(0.06711056 * float(uViewX + pix.x) + 0.00583715 * float(uViewY + pix.y)));
}

// The R2 sample point s of the light's rectangle, turned by the jitter.
vec3 areaSample(int l, float jitter, int s) {
    vec3 at = lightGroup(l, 0).xyz;
    vec2 half_ = lightGroup(l, 5).xy;
    float u = fract(jitter + 0.7548777 * float(s));
    float v = fract(0.618034 * jitter + 0.5698403 * float(s));
    return vec3(at.x + (2.0 * u - 1.0) * half_.x, at.y + (2.0 * v - 1.0) * half_.y, at.z);
}

// seen_share (with occluded for a point light) over the boxes of one light entry; every box of the
// list that beam_meets is tested.
float seenShare(vec3 p, vec3 n, float ownItem, int l, int firstBox, int boxCount, float jitter) {
    if (boxCount == 0) return 1.0;
    vec3 o = p + n * 3.0;
    vec4 at = lightGroup(l, 0);
    float owner = lightGroup(l, 1).w;
    vec2 area = lightGroup(l, 5).xy;
    if (area.x <= 0.0 && area.y <= 0.0) {
        vec3 dir = at.xyz - o;
        vec3 inv = inverseDirection(dir);
        for (int k = 0; k < boxCount; ++k) {
            int b = tileInt(firstBox + k);
            if (!skippedBox(b, ownItem, owner) && boxHides(b, o, dir, inv)) return 0.0;
        }
        return 1.0;
    }
    bool hidden[AREA_SAMPLES];
    for (int s = 0; s < AREA_SAMPLES; ++s) hidden[s] = false;
    int hiddenCount = 0;
    for (int range = 0; range < 2; ++range) {
        int from = range == 0 ? 0 : AREA_FIRST, to = range == 0 ? AREA_FIRST : AREA_SAMPLES;
        int inRange = 0;
        for (int k = 0; k < boxCount && inRange < to - from; ++k) {
            int b = tileInt(firstBox + k);
            if (skippedBox(b, ownItem, owner) || !beamMeets(b, o, at.xyz, area)) continue;
            for (int s = from; s < to; ++s) {
                if (hidden[s]) continue;
                vec3 dir = areaSample(l, jitter, s) - o;
                if (boxHides(b, o, dir, inverseDirection(dir))) {
                    hidden[s] = true;
                    ++inRange;
                }
            }
        }
        hiddenCount += inRange;
        if (range == 0) {
            if (hiddenCount == 0) return 1.0;
            if (hiddenCount == AREA_FIRST) return 0.0;
        }
    }
    return 1.0 - float(hiddenCount) / float(AREA_SAMPLES);
}

// smoke_noise
float smokeNoise(vec3 p, float seed, float time, float feature) {
    vec3 v = p / feature + vec3(17.3 * seed, 9.1 * seed, 5.7 * seed - 0.35 * time);
    float third = SMOKE_OCTAVES >= 3 ? noise(v * 4.01) : 0.5;
    float n = 0.5 * noise(v) + 0.3 * noise(v * 2.03) + 0.2 * third;
    if (SMOKE_OCTAVES >= 4) n += 0.1 * (noise(v * 8.07) - third);
    return n;
}

// light_at over a puff's light list.
vec3 lightAt(vec3 p, int first, int count) {
    float a = uAmbient * liquidDim(p, first, count, 1);
    vec3 light = vec3(a, 1.02 * a, 1.12 * a);
    for (int k = 0; k < count; ++k) {
        int l = tileInt(first + k);
        vec4 at = lightGroup(l, 0);
        vec3 to = at.xyz - p;
        float d2 = dot(to, to), r2 = at.w * at.w;
        if (d2 >= r2) continue;
        float f = 1.0 - d2 / r2;
        light += lightGroup(l, 1).rgb * (f * f * 0.8 * spotCone(l, to, sqrt(d2)));
    }
    return light;
}

// smoke_over: the colour after the listed puffs (far to near) in front of the ray's end.
vec3 smokeOver(vec3 colour, float sx, float sy, bool clip, float s, int first, int count) {
    vec3 a = vec3(2.0 * sx, -2.0 * sx, -sy * K);
    float bb = dot(RAY_STEP, RAY_STEP);
    float stepLength = sqrt(bb);
    for (int k = 0; k < count; ++k) {
        int puff = tileInt(first + k);
        vec4 ball = puffGroup(puff, 0), look = puffGroup(puff, 1), life = puffGroup(puff, 2),
             list = puffGroup(puff, 3);
        vec3 d = a - ball.xyz;
        float mid = -dot(RAY_STEP, d) / bb;
        vec3 e = d + RAY_STEP * mid;
        float r2 = ball.w * ball.w, ee = dot(e, e);
        if (ee >= r2) continue;
        float half_ = sqrt((r2 - ee) / bb);
        float s0 = mid - half_, s1 = mid + half_;
        if (clip) s0 = max(s0, s);
        if (s1 <= s0) continue;
        int lightsFirst = int(list.x), lightsCount = int(list.y);
        bool steam = life.z > 0.0;
        bool litOnce = steam && STEAM_PER_STEP == 0;
        vec3 centreLight = litOnce ? lightAt(ball.xyz, lightsFirst, lightsCount) : vec3(0.0);
        int steps = max(steam ? SMOKE_STEPS / 2 : SMOKE_STEPS, 1);
        float ds = (s1 - s0) / float(steps);
        float len = ds * stepLength;
        for (int j = 0; j < steps; ++j) {
            vec3 q = a + RAY_STEP * (s0 + (float(j) + 0.5) * ds);
            vec3 fromCentre = q - ball.xyz;
            float shape = 1.0 - smooth01(0.35, 1.0, sqrt(dot(fromCentre, fromCentre)) / ball.w);
            if (shape <= 0.0) continue;
            float n = clamp((smokeNoise(q, look.w, life.x, life.y) - 0.3) * 1.8, 0.0, 1.0);
            float sigma = look.x * shape * n;
            if (sigma <= 0.0) continue;
            float keep = exp(-sigma * len);
            vec3 glow = HOT_GLOW * (2.5 * look.y * look.y * shape) + LIQUID_TINT * (life.z * shape);
            vec3 light = litOnce ? centreLight : lightAt(q, lightsFirst, lightsCount);
            colour = colour * keep + (light * look.z + glow) * (1.0 - keep);
        }
    }
    return colour;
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

// The surface key of a lit pixel: texels of one surface blend their shadows in the second pass.
uint surfaceKey(int item, int face, bool liquid) {
    if (face == 3) return uint(item) | 0xE0000000u;
    vec4 box = itemGroup(item, 0);
    float plane = face == 0 ? itemGroup(item, 1).y : (face == 1 ? box.y : box.w);
    return (uint(int(plane)) & 0x0FFFFFFFu) | (liquid ? 0x10000000u : 0u) | (uint(face) << 29) | 0x80000000u;
}

#if PASS == 2
// The four half-size texels around a pixel and the weights that blend their shadow values.
struct ShadowBlend {
    uvec4 t[4];
    vec4 w;
    float sum;
};

// Matching texels of the pixel's surface first; all lit texels when none matches; sum 0 when none.
ShadowBlend shadowBlend(ivec2 pix, uint key) {
    ShadowBlend blend;
    vec2 hc = (vec2(pix) + 0.5) * 0.5 - 0.5;
    vec2 h0 = floor(hc);
    vec2 f = hc - h0;
    ivec2 low = (pix / TILE) * (TILE / 2);
    ivec2 high = min(low + TILE / 2 - 1, ivec2(uHalfW - 1, uHalfH - 1));
    vec4 bilinear, matching;
    for (int k = 0; k < 4; ++k) {
        ivec2 at = clamp(ivec2(h0) + ivec2(k & 1, k >> 1), low, high);
        blend.t[k] = texelFetch(uShadow, at, 0);
        float w = ((k & 1) != 0 ? f.x : 1.0 - f.x) * ((k >> 1) != 0 ? f.y : 1.0 - f.y);
        bilinear[k] = blend.t[k].w != 0u ? w : 0.0;
        matching[k] = blend.t[k].w == key ? bilinear[k] : 0.0;
    }
    float matched = dot(matching, vec4(1.0));
    blend.w = matched > 1e-4 ? matching : bilinear;
    blend.sum = dot(blend.w, vec4(1.0));
    if (blend.sum <= 1e-4) blend.sum = 0.0;
    return blend;
}

// Light entry i's blended share; 1 when no texel holds it.
float blendedShare(ShadowBlend blend, int i) {
    if (blend.sum == 0.0) return 1.0;
    float total = 0.0;
    for (int k = 0; k < 4; ++k) total += blend.w[k] * float((blend.t[k][i >> 3] >> uint(4 * (i & 7))) & 15u);
    return total / (15.0 * blend.sum);
}
#endif

// light_pixel: the tile's light entries lighting one surface point, each shadowed as the pass has it.
vec3 lightPixel(uint v, Surface s, bool liquid, int header, float ownItem, ivec2 pix, uint key) {
    int first = tileInt(header), count = tileInt(header + 1);
    float a = uAmbient * (liquid ? 1.0 : liquidDim(s.p, first, count, 3));
    vec3 light = vec3(a, 1.02 * a, 1.12 * a);
    bool shadows = (uFlags & SHADOWS) != 0;
#if PASS == 2
    shadows = shadows && count <= SHADOW_LIGHTS;
    ShadowBlend blend;
    if (shadows) blend = shadowBlend(pix, key);
#else
    float jitter = pixelJitter(pix);
#endif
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
        float w = ndl * f * f * cone;
        if (shadows) {
#if PASS == 2
            w *= blendedShare(blend, k);
#else
            w *= seenShare(s.p, s.n, ownItem, l, tileInt(first + k * 3 + 1), tileInt(first + k * 3 + 2), jitter);
#endif
            if (w <= 0.0) continue;
        }
        light += lightGroup(l, 1).rgb * w;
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

#if PASS == 1
// The half-size shadow texel: each of the tile's first lights' share at the first lit pixel of its
// 2 x 2 block.
void main() {
    ivec2 h = ivec2(gl_FragCoord.xy);
    ivec2 pix = ivec2(-1);
    uint code = 0xFFFFu;
    for (int k = 0; k < 4 && pix.x < 0; ++k) {
        ivec2 q = 2 * h + ivec2(k & 1, k >> 1);
        if (q.x >= uWidth || q.y >= uHeight) continue;
        uint c = texelFetch(uCode, q, 0).r;
        if (c < 0xFFF0u) pix = q, code = c;
    }
    shadowTexel = uvec4(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0u);
    if (pix.x < 0) return;
    int header = ((pix.y / TILE) * uTilesX + pix.x / TILE) * TILE_HEADER;
    int first = tileInt(header), count = tileInt(header + 1);
    if (count > SHADOW_LIGHTS) return;
    int item = int(code);
    float sx = float(uViewX + pix.x) + 0.5, sy = float(uViewY + pix.y) + 0.5;
    Surface s = surfaceAt(item, pix, sx, sy, texelFetch(uScreen, pix, 0).r);
    vec4 heights = itemGroup(item, 1);
    bool liquid = (int(heights.z) & 4) != 0;
    float jitter = pixelJitter(pix);
    uvec3 words = uvec3(0xFFFFFFFFu);
    for (int i = 0; i < count; ++i) {
        int l = tileInt(first + i * 3);
        if (liquid && lightGroup(l, 2).z != 0.0) continue;
        vec4 at = lightGroup(l, 0);
        vec3 to = at.xyz - s.p;
        float d2 = dot(to, to);
        if (d2 >= at.w * at.w) continue;
        float dist = sqrt(d2);
        if (dot(s.n, to) <= -0.25 * dist) continue;  // well behind the surface
        if (spotCone(l, to, max(dist, 0.001)) <= 0.0) continue;
        float share = seenShare(s.p, s.n, heights.w, l, tileInt(first + i * 3 + 1), tileInt(first + i * 3 + 2), jitter);
        uint shift = uint(4 * (i & 7));
        words[i >> 3] = (words[i >> 3] & ~(15u << shift)) | (uint(15.0 * share + 0.5) << shift);
    }
    shadowTexel = uvec4(words, surfaceKey(item, s.face, liquid));
}
#else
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
        bool liquid = (flags & 4) != 0;
        colour = lightPixel(v, surface, liquid, header, heights.w, pix, surfaceKey(item, surface.face, liquid));
        s = surface.p.x + surface.p.y;
        ownItem = heights.w;
        billboard = (flags & 1) != 0;
    }
    colour = haloOver(colour, sx, sy, lit, s, ownItem, billboard, tileInt(header + 2), tileInt(header + 3));
    if ((uFlags & SMOKE) != 0) colour = smokeOver(colour, sx, sy, lit, s, tileInt(header + 4), tileInt(header + 5));
    vec3 shown = pow(clamp(colour, 0.0, 1.0), vec3(1.0 / 2.2));
    fragColour = vec4(shown.b, shown.g, shown.r, 1.0);
}
#endif
)glsl";

}  // namespace halvrost
