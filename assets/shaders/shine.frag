// Images with a sweeping shine (ShiningItem): a soft diagonal band of light crosses the image's
// opaque pixels as _TimeController goes from 0 to 1. The band starts wholly before the image and
// ends wholly past it, so nothing shows at 0 or 1, the values it rests at between sweeps:
// rest: _TimeController = 0 | 1
uniform float _TimeController;  // 0..1 across a sweep
uniform float _Width;           // the band's half-width, as a fraction of the sweep's path

// The band leans like "/" and crosses from the top left to the bottom right.
const vec2 kSweep = vec2(0.894427, -0.447214);  // normalize(1, -0.5)
const float kStrength = 0.9;

void main() {
  vec4 c = texture2D(uTexture, vUV) * vColor;
  c.a *= RoundedRectCoverage(vLocal, vHalfSize, vRadius);

  // 0 at the image's first corner along the sweep, 1 at its last.
  float extent = max(dot(vHalfSize, abs(kSweep)), 0.0001);
  float along = 0.5 + 0.5 * dot(vLocal, kSweep) / extent;
  float width = max(_Width, 0.001);
  float centre = mix(-width, 1.0 + width, _TimeController);
  float band = 1.0 - smoothstep(0.0, width, abs(along - centre));

  // Lighten towards white, keeping the alpha: transparent pixels stay transparent.
  c.rgb = mix(c.rgb, vec3(1.0), band * kStrength);
  gl_FragColor = c;
}
