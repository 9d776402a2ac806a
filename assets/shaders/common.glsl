// Put in front of every fragment shader: the inputs every shader may use.
uniform sampler2D uTexture;  // the sprite, the glyph atlas, or plain white
uniform float uTime;         // seconds since the window opened

varying vec2 vUV;        // 0..1 across a sprite; atlas coordinates for text
varying vec4 vColor;     // the vertex colour with the graphic's colour and fade multiplied in
varying vec2 vLocal;     // layout units from the rect's centre, y up
varying vec2 vHalfSize;  // half the rect's size in layout units (0 for text)
varying float vRadius;   // corner radius in layout units (0 = square)

// How much of this fragment lies inside the rounded rect, with a one-unit soft edge.
float RoundedRectCoverage(vec2 p, vec2 halfSize, float radius) {
  if (radius <= 0.0) return 1.0;
  vec2 q = abs(p) - halfSize + vec2(radius);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
  return clamp(0.5 - d, 0.0, 1.0);
}
